#include <windows.h>

#include <optional>

#include "same_file.h"
#include "module_files/module_file.h"

namespace prismonth::cli {
namespace {

struct FileIdentity {
    DWORD volume;
    DWORD indexHigh;
    DWORD indexLow;
};

std::optional<FileIdentity> IdentityOf(const NativePath& path) {
    // No access asked for: a file that another program holds locked can still be told apart.
    const UniqueFileHandle file(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file || !::GetFileInformationByHandle(file.Get(), &information)) return std::nullopt;
    return FileIdentity{information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

}  // namespace

bool IsSameFile(const NativePath& first, const NativePath& second) {
    const std::optional<FileIdentity> one = IdentityOf(first);
    const std::optional<FileIdentity> other = IdentityOf(second);
    return one && other && one->volume == other->volume && one->indexHigh == other->indexHigh &&
           one->indexLow == other->indexLow;
}

}  // namespace prismonth::cli
