#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace prismonth::cli {

enum ExitCode : int {
    kSuccess = 0,
    kDataError = 1,   // a file that cannot be read or written, or holds what it must not
    kUsageError = 2,  // a command line that asks for nothing this tool does
};

// Why a command stops: reported as "prismonth-cli: SUBJECT: MESSAGE", subject being the path or
// the argument at fault (none for the command line as a whole).
class Failure : public std::runtime_error {
public:
    Failure(ExitCode exitCode, std::string subject, std::string message)
        : std::runtime_error(message), exitCode_(exitCode), subject_(std::move(subject)) {}

    ExitCode Code() const noexcept { return exitCode_; }
    const std::string& Subject() const noexcept { return subject_; }

private:
    ExitCode exitCode_;
    std::string subject_;
};

inline Failure DataFailure(std::string subject, std::string message) {
    return Failure(kDataError, std::move(subject), std::move(message));
}

inline Failure UsageFailure(std::string subject, std::string message) {
    return Failure(kUsageError, std::move(subject), std::move(message));
}

}  // namespace prismonth::cli
