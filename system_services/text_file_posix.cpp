#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "module_file.h"
#include "text_file.h"

namespace prismonth {
namespace {

using UniqueDescriptor = UniqueResource<detail::FileHandleTraits>;

UniqueDescriptor Open(const NativePath& path, int flags) {
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (descriptor < 0) throw FileError::FromLastError();
    return UniqueDescriptor(descriptor);
}

void CloseReporting(UniqueDescriptor& file) {
    if (::close(file.Release()) != 0) throw FileError::FromLastError();
}

}  // namespace

std::optional<std::string> ReadTextFile(const NativePath& path, std::size_t maxLength) {
    UniqueDescriptor file = Open(path, O_RDONLY);
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) throw FileError::FromLastError();
    if (S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        throw FileError::FromLastError();
    }
    std::string text;
    char buffer[16384];
    // Read to the end rather than trust the length: pipes and devices have none.
    for (;;) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            throw FileError::FromLastError();
        }
        if (count == 0) break;
        if (text.size() + static_cast<std::size_t>(count) > maxLength) return std::nullopt;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return text;
}

void WriteTextFile(const NativePath& path, std::string_view text) {
    UniqueDescriptor file = Open(path, O_WRONLY | O_CREAT | O_TRUNC);
    while (!text.empty()) {
        const ssize_t count = ::write(file.Get(), text.data(), text.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            throw FileError::FromLastError();
        }
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    CloseReporting(file);
}

}  // namespace prismonth
