#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "new_file.h"
#include "system_calls.h"
#include "whole_transfer_posix.h"

namespace prismonth {

std::optional<NewFile> NewFile::Create(const NativePath& path) {
    // O_EXCL: the name is checked and taken in one step, and a link at it is not followed.
    const int descriptor = system_calls::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        if (errno == EEXIST) return std::nullopt;
        throw FileError::FromLastError();
    }
    return NewFile(path, descriptor);
}

NewFile::NewFile(NewFile&& other) noexcept
    : path_(std::move(other.path_)), handle_(std::move(other.handle_)), kept_(std::exchange(other.kept_, true)) {}

NewFile::~NewFile() {
    if (kept_) return;
    handle_.Reset();
    system_calls::unlink(path_.c_str());
}

void NewFile::Append(std::span<const std::byte> block) {
    TransferWhole(
        block.size(),
        [&](std::size_t done, std::size_t left) {
            return system_calls::write(handle_.Get(), block.data() + done, left);
        },
        &NoByteWritten);
}

void NewFile::Keep() {
    if (system_calls::fsync(handle_.Get()) != 0) throw FileError::FromLastError();
    // A failed close may mean a failed write (on network file systems): the file is not kept then.
    if (system_calls::close(handle_.Release()) != 0) throw FileError::FromLastError();
    kept_ = true;
}

}  // namespace prismonth
