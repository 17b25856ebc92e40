#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "file_error.h"
#include "native_path.h"
#include "unique_resource.h"

namespace prismonth {

namespace detail {
// Kept free of platform headers so that the colour tables stay portable.
struct FileHandleTraits {
#ifdef _WIN32
    using Handle = void*;  // HANDLE; empty is INVALID_HANDLE_VALUE
    static Handle Empty() noexcept { return reinterpret_cast<Handle>(static_cast<std::intptr_t>(-1)); }
#else
    using Handle = int;  // file descriptor
    static Handle Empty() noexcept { return -1; }
#endif
    static void Release(Handle handle) noexcept;
};
}  // namespace detail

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
    explicit ModuleFile(detail::FileHandleTraits::Handle handle) : handle_(handle) {}

    UniqueResource<detail::FileHandleTraits> handle_;
};

}  // namespace prismonth
