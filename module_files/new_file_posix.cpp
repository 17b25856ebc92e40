#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "new_file.h"
#include "system_calls.h"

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
    std::size_t done = 0;
    while (done < block.size()) {
        const ssize_t count = system_calls::write(handle_.Get(), block.data() + done, block.size() - done);
        if (count < 0) {
            if (errno == EINTR) continue;
            throw FileError::FromLastError();
        }
        if (count == 0) throw FileError(EIO, std::strerror(EIO));  // no progress: never loop for ever
        done += static_cast<std::size_t>(count);
    }
}

void NewFile::Keep() {
    if (system_calls::fsync(handle_.Get()) != 0) throw FileError::FromLastError();
    // A failed close may mean a failed write (on network file systems): the file is not kept then.
    if (system_calls::close(handle_.Release()) != 0) throw FileError::FromLastError();
    kept_ = true;
}

}  // namespace prismonth
