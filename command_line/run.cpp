#include "run.h"

#include <exception>
#include <new>

#include "arguments.h"
#include "commands.h"
#include "console.h"
#include "failure.h"
#include "system_services/file_error.h"

namespace prismonth::cli {
namespace {

void Report(const std::string& subject, const std::string& message) {
    WriteError("prismonth-cli: " + (subject.empty() ? "" : subject + ": ") + message + "\n");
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
    try {
        const ParsedArguments parsed = ParseArguments(arguments);
        if (!parsed.options) return parsed.exitCode;
        RunCommand(*parsed.options);
        return kSuccess;
    } catch (const Failure& failure) {
        Report(failure.Subject(), failure.what());
        return failure.Code();
    } catch (const FileError& error) {
        // Every file the commands open reports its own failures; this one is standard output.
        Report("standard output", error.Description());
        return kDataError;
    } catch (const std::bad_alloc&) {
        Report("", "out of memory");
        return kDataError;
    }
}

}  // namespace prismonth::cli
