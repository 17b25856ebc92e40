#include <windows.h>

#include <string>

#include "module_file.h"
#include "text_encoding.h"

namespace prismonth {

void CloseFileHandle(FileHandle handle) noexcept { ::CloseHandle(handle); }

namespace {

std::string DescribeSystemError(DWORD number) {
    wchar_t* text = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, number, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring description(text, length);
    ::LocalFree(text);
    // The system's texts end with a line break, which has no place inside the error box's brackets.
    while (!description.empty() &&
           (description.back() == L'\n' || description.back() == L'\r' || description.back() == L' ')) {
        description.pop_back();
    }
    return description.empty() ? "Unknown error" : NarrowToUtf8(description);
}

}  // namespace

FileError FileError::FromLastError() {
    const DWORD number = ::GetLastError();
    return FileError(number, DescribeSystemError(number));
}

FileError FileError::EndOfFile() { return FileError(ERROR_HANDLE_EOF, DescribeSystemError(ERROR_HANDLE_EOF)); }

namespace {

HANDLE OpenExisting(const NativePath& path, DWORD access, DWORD sharing) {
    const HANDLE handle =
        ::CreateFileW(path.c_str(), access, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        throw FileError::FromLastError();
    }
    return handle;
}

void Seek(HANDLE handle, std::uint64_t offset) {
    LARGE_INTEGER position{};
    position.QuadPart = static_cast<LONGLONG>(offset);
    if (!::SetFilePointerEx(handle, position, nullptr, FILE_BEGIN)) {
        throw FileError::FromLastError();
    }
}

}  // namespace

ModuleFile ModuleFile::OpenForReading(const NativePath& path) {
    return ModuleFile(OpenExisting(path, GENERIC_READ, FILE_SHARE_READ));
}

ModuleFile ModuleFile::OpenForWritingInPlace(const NativePath& path) {
    return ModuleFile(OpenExisting(path, GENERIC_WRITE | FILE_READ_ATTRIBUTES, 0));
}

std::uint64_t ModuleFile::Length() const {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handle_.Get(), &size)) {
        throw FileError::FromLastError();
    }
    return static_cast<std::uint64_t>(size.QuadPart);
}

void ModuleFile::ReadBlock(std::uint64_t offset, std::span<std::byte> block) const {
    Seek(handle_.Get(), offset);
    DWORD read = 0;
    if (!::ReadFile(handle_.Get(), block.data(), static_cast<DWORD>(block.size()), &read, nullptr)) {
        throw FileError::FromLastError();
    }
    if (read != block.size()) {
        throw FileError::EndOfFile();
    }
}

void ModuleFile::WriteBlock(std::uint64_t offset, std::span<const std::byte> block) {
    Seek(handle_.Get(), offset);
    DWORD written = 0;
    if (!::WriteFile(handle_.Get(), block.data(), static_cast<DWORD>(block.size()), &written, nullptr)) {
        throw FileError::FromLastError();
    }
    if (written != block.size()) {
        throw FileError(ERROR_WRITE_FAULT, DescribeSystemError(ERROR_WRITE_FAULT));
    }
}

void ModuleFile::Flush() {
    if (!::FlushFileBuffers(handle_.Get())) {
        throw FileError::FromLastError();
    }
}

void ModuleFile::Close() {
    if (!::CloseHandle(handle_.Release())) {
        throw FileError::FromLastError();
    }
}

}  // namespace prismonth
