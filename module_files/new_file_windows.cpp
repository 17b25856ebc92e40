#include <windows.h>

#include <utility>

#include "new_file.h"

namespace prismonth {

std::optional<NewFile> NewFile::Create(const NativePath& path) {
    // CREATE_NEW: the name is checked and taken in one step.
    const HANDLE handle =
        ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return std::nullopt;
        throw FileError::FromLastError();
    }
    return NewFile(path, handle);
}

NewFile::NewFile(NewFile&& other) noexcept
    : path_(std::move(other.path_)), handle_(std::move(other.handle_)), kept_(std::exchange(other.kept_, true)) {}

NewFile::~NewFile() {
    if (kept_) return;
    handle_.Reset();
    ::DeleteFileW(path_.c_str());
}

void NewFile::Append(std::span<const std::byte> block) {
    std::size_t done = 0;
    while (done < block.size()) {
        DWORD written = 0;
        if (!::WriteFile(handle_.Get(), block.data() + done, static_cast<DWORD>(block.size() - done), &written,
                         nullptr)) {
            throw FileError::FromLastError();
        }
        if (written == 0) throw FileError(ERROR_WRITE_FAULT, "no byte could be written");
        done += written;
    }
}

void NewFile::Keep() {
    if (!::FlushFileBuffers(handle_.Get())) throw FileError::FromLastError();
    if (!::CloseHandle(handle_.Release())) throw FileError::FromLastError();
    kept_ = true;
}

}  // namespace prismonth
