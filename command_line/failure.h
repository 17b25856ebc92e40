#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace prismonth::cli {

// How a run of the program ended; main turns it into the exit status.
enum class Result {
    Success,
    DataError,   // a file that cannot be read or written, or holds what it must not
    UsageError,  // a command line that asks for nothing this tool does
};

// Why a command stops: reported as "prismonth-cli: SUBJECT: MESSAGE", subject being the path or
// the argument at fault (none for the command line as a whole). A usage error then points at the
// help of the command it happened in, or at the program's help.
class Failure : public std::runtime_error {
public:
    Failure(Result result, std::string subject, std::string message)
        : std::runtime_error(message), result_(result), subject_(std::move(subject)) {}

    Result Outcome() const noexcept { return result_; }
    const std::string& Subject() const noexcept { return subject_; }

    // The command whose --help a usage error points at: empty for the program's own.
    const std::string& Command() const noexcept { return command_; }
    Failure InCommand(std::string command) const {
        Failure failure = *this;
        failure.command_ = std::move(command);
        return failure;
    }

private:
    Result result_;
    std::string subject_;
    std::string command_;
};

inline Failure DataFailure(std::string subject, std::string message) {
    return Failure(Result::DataError, std::move(subject), std::move(message));
}

inline Failure UsageFailure(std::string subject, std::string message) {
    return Failure(Result::UsageError, std::move(subject), std::move(message));
}

}  // namespace prismonth::cli
