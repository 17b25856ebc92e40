#pragma once

// The one loop by which this folder moves a whole block through read, write, pread or pwrite,
// each of which may move fewer bytes than asked, or be interrupted before it moves any.

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <sys/types.h>

#include "file_error.h"

namespace prismonth {

// Calls move(done, left) until size bytes have moved, move returning how many bytes one call
// moved, or -1 with errno set. An interrupted call is made again; any other failure throws its
// FileError. A call that moves nothing throws nothing(): at the end of a file there is nothing to
// read, and a write that makes no progress would otherwise loop for ever.
template <class Move, class Nothing>
void TransferWhole(std::size_t size, Move move, Nothing nothing) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = move(done, size - done);
        if (count < 0) {
            if (errno == EINTR) continue;
            throw FileError::FromLastError();
        }
        if (count == 0) throw nothing();
        done += static_cast<std::size_t>(count);
    }
}

// What a write that moves no byte is reported as.
inline FileError NoByteWritten() { return FileError(EIO, std::strerror(EIO)); }

}  // namespace prismonth
