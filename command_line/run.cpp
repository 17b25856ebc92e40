#include "run.h"

#include <exception>
#include <new>
#include <string>

#include "arguments.h"
#include "console.h"
#include "module_files/file_error.h"

namespace prismonth::cli {
namespace {

// Called from the catch blocks below, so it throws nothing: should even the message not fit in
// memory, the fixed one still says what went wrong. A usage error then sends the reader to the
// help of the command it happened in.
void Report(const std::string& subject, const std::string& message, const Failure* usage = nullptr) noexcept {
    try {
        std::string text = "prismonth-cli: " + (subject.empty() ? "" : subject + ": ") + message + "\n";
        if (usage != nullptr) {
            const std::string command = usage->Command().empty() ? "" : usage->Command() + " ";
            text += "Run 'prismonth-cli " + command + "--help' for more information.\n";
        }
        WriteError(text);
    } catch (...) {
        WriteError("prismonth-cli: out of memory\n");
    }
}

}  // namespace

Result Run(const std::vector<std::string>& arguments) {
    return RunReportingFailures([&arguments](std::string& subject) { RunCommandLine(arguments, subject); });
}

Result RunReportingFailures(const std::function<void(std::string& subject)>& commandLine) {
    std::string subject;  // the module, once the command that names it runs
    try {
        commandLine(subject);
        return Result::Success;
    } catch (const Failure& failure) {
        Report(failure.Subject(), failure.what(), failure.Outcome() == Result::UsageError ? &failure : nullptr);
        return failure.Outcome();
    } catch (const FileError& error) {
        // Every file the commands open reports its own failures; this one is standard output.
        Report("standard output", error.Description());
        return Result::DataError;
    } catch (const std::bad_alloc&) {
        Report("", "out of memory");
        return Result::DataError;
    } catch (const std::exception& error) {
        // Whatever else a library throws ends here as a message, never in std::terminate.
        Report(subject, error.what());
        return Result::DataError;
    } catch (...) {
        Report(subject, "unexpected failure");
        return Result::DataError;
    }
}

}  // namespace prismonth::cli
