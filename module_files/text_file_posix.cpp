#include <fcntl.h>

#include "module_file.h"
#include "stream_io.h"
#include "system_calls.h"
#include "text_file.h"

namespace prismonth {
namespace {

UniqueFileHandle Open(const NativePath& path, int flags) {
    const int descriptor = system_calls::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (descriptor < 0) throw FileError::FromLastError();
    return UniqueFileHandle(descriptor);
}

void CloseReporting(UniqueFileHandle& file) {
    if (system_calls::close(file.Release()) != 0) throw FileError::FromLastError();
}

}  // namespace

std::optional<std::string> ReadTextFile(const NativePath& path, std::size_t maxLength) {
    UniqueFileHandle file = Open(path, O_RDONLY);
    // Read to the end rather than trust the length: pipes and devices have none. A folder opens,
    // but its first read fails with EISDIR.
    return ReadAll(file.Get(), maxLength);
}

void WriteTextFile(const NativePath& path, std::string_view text) {
    UniqueFileHandle file = Open(path, O_WRONLY | O_CREAT | O_TRUNC);
    WriteAll(file.Get(), text);
    CloseReporting(file);
}

}  // namespace prismonth
