#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace prismonth::test_support {
namespace {

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        read = ends[0];
        write = ends[1];
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    void CloseRead() {
        if (read >= 0) ::close(read);
        read = -1;
    }
    void CloseWrite() {
        if (write >= 0) ::close(write);
        write = -1;
    }
};

// In the child, after fork: only async-signal-safe work is wise, and exec follows at once.
[[noreturn]] void Exec(const std::vector<std::string>& arguments, const Environment& environment) {
    for (const auto& [name, value] : environment) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

int WaitForExit(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("waitpid failed");
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads what is ready on one of the descriptors into its string; false once it has ended.
bool Drain(int descriptor, std::string& into) {
    char buffer[4096];
    const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
    if (count > 0) {
        into.append(buffer, static_cast<std::size_t>(count));
        return true;
    }
    return count < 0 && errno == EINTR;
}

}  // namespace

ChildResult RunChild(const std::vector<std::string>& arguments, const std::string& input,
                     const Environment& environment) {
    Pipe in, out, err;
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        ::dup2(in.read, STDIN_FILENO);
        ::dup2(out.write, STDOUT_FILENO);
        ::dup2(err.write, STDERR_FILENO);
        Exec(arguments, environment);
    }
    in.CloseRead();
    out.CloseWrite();
    err.CloseWrite();

    // Input, output and errors all at once, so that no pipe fills while another is waited on.
    ::signal(SIGPIPE, SIG_IGN);
    ChildResult result;
    std::size_t written = 0;
    if (input.empty()) in.CloseWrite();
    while (out.read >= 0 || err.read >= 0) {
        pollfd watched[3] = {{out.read, POLLIN, 0}, {err.read, POLLIN, 0}, {in.write, POLLOUT, 0}};
        if (::poll(watched, 3, 30000) <= 0) break;  // a child that hangs fails its test, not the run
        if (watched[0].revents != 0 && !Drain(out.read, result.out)) out.CloseRead();
        if (watched[1].revents != 0 && !Drain(err.read, result.err)) err.CloseRead();
        if (watched[2].revents != 0) {
            const ssize_t count = ::write(in.write, input.data() + written, input.size() - written);
            if (count > 0) written += static_cast<std::size_t>(count);
            if (count < 0 || written == input.size()) in.CloseWrite();
        }
    }
    in.CloseWrite();
    result.exitCode = WaitForExit(child);
    return result;
}

ChildResult RunChildOnTerminal(const std::vector<std::string>& arguments, const Environment& environment) {
    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child < 0) throw std::runtime_error("forkpty failed");
    if (child == 0) Exec(arguments, environment);

    ChildResult result;
    for (;;) {
        pollfd watched{terminal, POLLIN, 0};
        if (::poll(&watched, 1, 30000) <= 0) break;
        // The terminal's end reports EIO once the child has closed its side.
        if (!Drain(terminal, result.out)) break;
    }
    ::close(terminal);
    result.exitCode = WaitForExit(child);
    return result;
}

}  // namespace prismonth::test_support
