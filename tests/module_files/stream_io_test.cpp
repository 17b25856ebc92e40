#include "module_files/stream_io.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

namespace prismonth {
namespace {

using UniqueStream = UniqueFileHandle;

// Both ends of an anonymous pipe: a stream with no length, read until its writer closes it.
struct Pipe {
    UniqueStream read;
    UniqueStream write;
};

Pipe MakePipe() {
#ifdef _WIN32
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (!::CreatePipe(&read, &write, nullptr, 0)) throw FileError::FromLastError();
    return {UniqueStream(read), UniqueStream(write)};
#else
    int ends[2];
    if (::pipe(ends) != 0) throw FileError::FromLastError();
    return {UniqueStream(ends[0]), UniqueStream(ends[1])};
#endif
}

#ifndef _WIN32
// A write to a pipe whose reader has gone fails with EPIPE rather than ending the test program.
class IgnoredBrokenPipes {
public:
    IgnoredBrokenPipes() { ::sigaction(SIGPIPE, &ignore_, &previous_); }
    ~IgnoredBrokenPipes() { ::sigaction(SIGPIPE, &previous_, nullptr); }
    IgnoredBrokenPipes(const IgnoredBrokenPipes&) = delete;
    IgnoredBrokenPipes& operator=(const IgnoredBrokenPipes&) = delete;

private:
    struct sigaction ignore_ {};
    struct sigaction previous_ {};
};
#endif

// What ReadAll makes of the bytes that a writer on the other end of a pipe sends and then ends.
std::optional<std::string> ReadThroughAPipe(const std::string& sent, std::size_t maxLength) {
#ifndef _WIN32
    const IgnoredBrokenPipes ignored;
#endif
    Pipe pipe = MakePipe();
    std::thread writer([&sent, end = std::move(pipe.write)] {
        try {
            WriteAll(end.Get(), sent);
        } catch (const FileError&) {
            // The reader stopped early, having had more than it takes: the pipe is broken.
        }
    });
    std::optional<std::string> received;
    try {
        received = ReadAll(pipe.read.Get(), maxLength);
    } catch (...) {
        pipe.read = UniqueStream();
        writer.join();
        throw;
    }
    pipe.read = UniqueStream();  // a writer still waiting on a full pipe fails now
    writer.join();
    return received;
}

class StreamSizes : public ::testing::TestWithParam<std::size_t> {};

TEST_P(StreamSizes, ReadAllGetsEveryByteUpToTheWritersEnd) {
    std::string sent(GetParam(), '\0');
    for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    const std::optional<std::string> received = ReadThroughAPipe(sent, sent.size());
    ASSERT_TRUE(received.has_value());
    EXPECT_TRUE(*received == sent) << received->size() << " of " << sent.size() << " bytes";
}

// Around the reader's 16 KiB buffer, and past the pipe's capacity, so that the writer waits.
INSTANTIATE_TEST_SUITE_P(Sizes, StreamSizes, ::testing::Values(0u, 1u, 16383u, 16384u, 16385u, 200000u));

TEST(StreamIo, ReadAllRefusesOneByteMoreThanItTakes) {
    for (const std::size_t size : {1u, 16384u, 16385u, 200000u}) {
        EXPECT_FALSE(ReadThroughAPipe(std::string(size, 'x'), size - 1).has_value()) << size << " bytes";
    }
}

}  // namespace
}  // namespace prismonth
