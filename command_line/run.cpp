#include "run.h"

#include <exception>
#include <new>
#include <string>

#include "arguments.h"
#include "commands.h"
#include "console.h"
#include "failure.h"
#include "system_services/file_error.h"

namespace prismonth::cli {
namespace {

constexpr char kHelpHint[] = "Run 'prismonth-cli --help' for more information.\n";

void Report(const std::string& subject, const std::string& message, const char* hint = "") {
    WriteError("prismonth-cli: " + (subject.empty() ? "" : subject + ": ") + message + "\n" + hint);
}

void RunCommand(const Options& options) {
    switch (options.command) {
        case Command::Show:
            return RunShow(options);
        case Command::Export:
            return RunExport(options);
        case Command::Import:
            return RunImport(options);
        case Command::Set:
            return RunSet(options);
    }
}

}  // namespace

int Run(const std::vector<std::string>& arguments) {
    std::string subject;  // the module, once the command line names one
    try {
        const std::optional<Options> options = ParseArguments(arguments);
        if (!options) return kSuccess;
        subject = options->module;
        RunCommand(*options);
        return kSuccess;
    } catch (const Failure& failure) {
        Report(failure.Subject(), failure.what(), failure.Code() == kUsageError ? kHelpHint : "");
        return failure.Code();
    } catch (const FileError& error) {
        // Every file the commands open reports its own failures; this one is standard output.
        Report("standard output", error.Description());
        return kDataError;
    } catch (const std::bad_alloc&) {
        Report("", "out of memory");
        return kDataError;
    } catch (const std::exception& error) {
        // Whatever else a library throws ends here as a message, never in std::terminate.
        Report(subject, error.what());
        return kDataError;
    } catch (...) {
        Report(subject, "unexpected failure");
        return kDataError;
    }
}

}  // namespace prismonth::cli
