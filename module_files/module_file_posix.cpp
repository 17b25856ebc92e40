#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "module_file.h"
#include "system_calls.h"
#include "whole_transfer_posix.h"

namespace prismonth {

void CloseFileHandle(FileHandle handle) noexcept { system_calls::close(handle); }

FileError FileError::FromLastError() {
    const int number = errno;
    return FileError(static_cast<std::uint32_t>(number), std::strerror(number));
}

FileError FileError::EndOfFile() { return FileError(ENODATA, std::strerror(ENODATA)); }

namespace {

int OpenExisting(const NativePath& path, int flags) {
    // Without O_CREAT a missing file is an error, never a new empty one. Opened without blocking,
    // so that a pipe with no writer (or reader) or a device fails below rather than waiting in
    // open() for ever; on the regular file that is then made sure of, the flag changes nothing.
    UniqueFileHandle descriptor(system_calls::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK));
    if (!descriptor) {
        throw FileError::FromLastError();
    }
    struct stat status {};
    if (system_calls::fstat(descriptor.Get(), &status) != 0) {
        throw FileError::FromLastError();
    }
    if (S_ISDIR(status.st_mode)) {
        throw FileError(EISDIR, std::strerror(EISDIR));
    }
    if (!S_ISREG(status.st_mode)) {
        throw FileError(EINVAL, "not a regular file (a pipe, a socket or a device)");
    }
    const int statusFlags = system_calls::fcntl(descriptor.Get(), F_GETFL);
    if (statusFlags < 0 || system_calls::fcntl(descriptor.Get(), F_SETFL, statusFlags & ~O_NONBLOCK) != 0) {
        throw FileError::FromLastError();
    }
    return descriptor.Release();
}

}  // namespace

ModuleFile ModuleFile::OpenForReading(const NativePath& path) { return ModuleFile(OpenExisting(path, O_RDONLY)); }

ModuleFile ModuleFile::OpenForWritingInPlace(const NativePath& path) {
    return ModuleFile(OpenExisting(path, O_WRONLY));
}

std::uint64_t ModuleFile::Length() const {
    struct stat status {};
    if (system_calls::fstat(handle_.Get(), &status) != 0) {
        throw FileError::FromLastError();
    }
    return static_cast<std::uint64_t>(status.st_size);
}

void ModuleFile::ReadBlock(std::uint64_t offset, std::span<std::byte> block) const {
    TransferWhole(
        block.size(),
        [&](std::size_t done, std::size_t left) {
            return system_calls::pread(handle_.Get(), block.data() + done, left, static_cast<off_t>(offset + done));
        },
        &FileError::EndOfFile);
}

void ModuleFile::WriteBlock(std::uint64_t offset, std::span<const std::byte> block) {
    TransferWhole(
        block.size(),
        [&](std::size_t done, std::size_t left) {
            return system_calls::pwrite(handle_.Get(), block.data() + done, left, static_cast<off_t>(offset + done));
        },
        &NoByteWritten);
}

void ModuleFile::Flush() {
    if (system_calls::fsync(handle_.Get()) != 0) {
        throw FileError::FromLastError();
    }
}

void ModuleFile::Close() {
    if (system_calls::close(handle_.Release()) != 0) {
        throw FileError::FromLastError();
    }
}

}  // namespace prismonth
