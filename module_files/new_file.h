#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <utility>

#include "file_error.h"
#include "module_file.h"
#include "native_path.h"

namespace prismonth {

// A file made here that did not exist before, such as a module's backup: written from its start,
// then flushed and kept. Until Keep succeeds, the file is removed again when its owner goes, so
// that a copy that fails part way leaves nothing behind that could pass for a whole one.
class NewFile {
public:
    // Nothing when the name is taken already: by a file, a folder or a link, even one that leads
    // nowhere. Throws FileError for any other failure.
    static std::optional<NewFile> Create(const NativePath& path);

    NewFile(NewFile&& other) noexcept;
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    NewFile& operator=(NewFile&&) = delete;
    ~NewFile();

    // Writes block after what was written before. Throws FileError.
    void Append(std::span<const std::byte> block);

    // Flushes the file to the disk and closes it; from then on it stays. Throws FileError.
    void Keep();

private:
    NewFile(NativePath path, FileHandle handle) : path_(std::move(path)), handle_(handle) {}

    NativePath path_;
    UniqueFileHandle handle_;
    bool kept_ = false;
};

}  // namespace prismonth
