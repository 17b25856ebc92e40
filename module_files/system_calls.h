#pragma once

// The POSIX calls by which this folder reaches files and streams, named once so that the tests
// can put failing ones in their place. The shipped program calls the system's own functions: the
// names below are those functions, nothing between. A test build of the folder defines
// PRISMONTH_SYSTEM_CALL_SEAM and brings definitions of its own (tests/module_files), which fail,
// are interrupted or move fewer bytes as a test asks.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>

namespace prismonth::system_calls {

#ifdef PRISMONTH_SYSTEM_CALL_SEAM
int open(const char* path, int flags, mode_t mode = 0);
int close(int descriptor);
int fstat(int descriptor, struct stat* status);
int fcntl(int descriptor, int command, int argument = 0);
int fsync(int descriptor);
ssize_t read(int descriptor, void* buffer, std::size_t count);
ssize_t write(int descriptor, const void* buffer, std::size_t count);
ssize_t pread(int descriptor, void* buffer, std::size_t count, off_t offset);
ssize_t pwrite(int descriptor, const void* buffer, std::size_t count, off_t offset);
int unlink(const char* path);
#else
using ::close;
using ::fcntl;
using ::fstat;
using ::fsync;
using ::open;
using ::pread;
using ::pwrite;
using ::read;
using ::unlink;
using ::write;
#endif

}  // namespace prismonth::system_calls
