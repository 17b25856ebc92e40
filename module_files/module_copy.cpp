// The backup of a module, apart from loading and saving so that a program that never makes one
// (the window's) links none of it.

#include <algorithm>
#include <array>

#include "module_file.h"
#include "module_tables.h"
#include "new_file.h"

namespace prismonth {
namespace {

// A module is a few hundred kilobytes: copied in blocks, never held whole.
constexpr std::size_t kCopyBlockBytes = 64 * 1024;

}  // namespace

CopyOutcome CopyModule(const NativePath& path, const NativePath& copy) {
    ModuleFile module = ModuleFile::OpenForReading(path);
    std::optional<NewFile> target = NewFile::Create(copy);
    if (!target) {
        return CopyOutcome::NameTaken;
    }
    const std::uint64_t length = module.Length();
    std::array<std::byte, kCopyBlockBytes> block{};
    for (std::uint64_t done = 0; done < length;) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), length - done));
        const std::span<std::byte> part(block.data(), count);
        module.ReadBlock(done, part);
        target->Append(part);
        done += count;
    }
    module.Close();
    target->Keep();
    return CopyOutcome::Copied;
}

}  // namespace prismonth
