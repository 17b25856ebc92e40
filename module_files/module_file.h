#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "file_error.h"
#include "native_path.h"
#include "unique_handle.h"

namespace prismonth {

// An open file of the system's, kept free of platform headers so that the files of palettes and
// modules are named the same on every system: a HANDLE on Windows, a descriptor elsewhere, and -1
// (INVALID_HANDLE_VALUE) when there is none.
#ifdef _WIN32
using FileHandle = void*;
#else
using FileHandle = int;
#endif
void CloseFileHandle(FileHandle handle) noexcept;
using UniqueFileHandle = UniqueHandle<FileHandle, &CloseFileHandle, -1>;

// An existing module file, open for the length of one load or one save. It is never created and
// never truncated; blocks are read and written in place at absolute byte offsets. Every failure
// throws FileError.
class ModuleFile {
public:
    // Shared with other readers while open.
    static ModuleFile OpenForReading(const NativePath& path);
    // Not shared with anyone while open (on Windows; elsewhere files are not locked).
    static ModuleFile OpenForWritingInPlace(const NativePath& path);

    std::uint64_t Length() const;

    // Fills the whole block or throws: a file that ends first is a failure, never silent zeros.
    void ReadBlock(std::uint64_t offset, std::span<std::byte> block) const;
    void WriteBlock(std::uint64_t offset, std::span<const std::byte> block);

    // Makes sure that what was written has reached the disk, not only the system's cache.
    void Flush();

    // Closes now and reports a failure to do so; the destructor closes silently otherwise.
    void Close();

private:
    explicit ModuleFile(FileHandle handle) : handle_(handle) {}

    UniqueFileHandle handle_;
};

}  // namespace prismonth
