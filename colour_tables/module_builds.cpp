#include "module_builds.h"

namespace prismonth {

std::string DescribeUnknownLength(std::uint64_t length) {
    std::string text =
        std::to_string(length) + (length == 1 ? " byte" : " bytes") + " is no known build of the module (";
    for (const ModuleLayout& layout : kKnownBuilds) {
        if (layout.build != kKnownBuilds.front().build) {
            text += ", ";
        }
        text +=
            "build " + std::to_string(BuildNumber(layout.build)) + " has " + std::to_string(layout.length) + " bytes";
    }
    return text + ")";
}

}  // namespace prismonth
