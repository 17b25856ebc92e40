#pragma once

#include <string>

// The project's version as CMakeLists.txt sets it, handed to the tests by CMake, so that the tests
// that read it back from the programs follow a new version without being edited.
namespace prismonth::test_support {

struct ProjectVersion {
    int major;
    int minor;
    int patch;
    int tweak;
};

inline constexpr ProjectVersion kProjectVersion{PRISMONTH_TEST_VERSION_MAJOR, PRISMONTH_TEST_VERSION_MINOR,
                                                PRISMONTH_TEST_VERSION_PATCH, PRISMONTH_TEST_VERSION_TWEAK};

// "1.0.0": what prismonth-cli --version shows, and the release archive's name.
inline std::string ReleaseVersion() {
    return std::to_string(kProjectVersion.major) + "." + std::to_string(kProjectVersion.minor) + "." +
           std::to_string(kProjectVersion.patch);
}

// "1.0.0.0": the manifest's identity.
inline std::string FourPartVersion() { return ReleaseVersion() + "." + std::to_string(kProjectVersion.tweak); }

}  // namespace prismonth::test_support
