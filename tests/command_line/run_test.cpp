// What prismonth-cli makes of whatever a command throws: one line on standard error in its own
// words and a result, never std::terminate, including for what no command is meant to throw.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "command_line/failure.h"
#include "command_line/run.h"
#include "module_files/file_error.h"

namespace prismonth::cli {
namespace {

// Standard error, the file descriptor itself, sent to a temporary file for as long as it lives.
class StandardErrorCapture {
public:
    StandardErrorCapture() : file_(std::tmpfile()), saved_(::dup(STDERR_FILENO)) {
        if (file_ == nullptr || saved_ < 0 || ::dup2(::fileno(file_), STDERR_FILENO) < 0) {
            throw std::runtime_error("standard error cannot be captured");
        }
    }
    ~StandardErrorCapture() {
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        std::fclose(file_);
    }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    std::string Text() const {
        std::string text;
        std::rewind(file_);
        for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) text.push_back(static_cast<char>(c));
        return text;
    }

private:
    std::FILE* file_;
    int saved_;
};

struct ThrownCase {
    const char* name;
    bool namesModule;  // the command line names its module before it throws
    std::function<void()> thrower;
    Result result;
    const char* message;  // on standard error
};

void PrintTo(const ThrownCase& c, std::ostream* out) { *out << c.name; }

const char kHint[] = "Run 'prismonth-cli --help' for more information.\n";

std::vector<ThrownCase> ThrownCases() {
    return {
        {"NothingThrown", true, [] {}, Result::Success, ""},
        {"UsageFailure", false, [] { throw UsageFailure("--colour", "not expected here"); }, Result::UsageError,
         "prismonth-cli: --colour: not expected here\nRun 'prismonth-cli --help' for more information.\n"},
        {"DataFailure", true, [] { throw DataFailure("theme.json", "not valid JSON"); }, Result::DataError,
         "prismonth-cli: theme.json: not valid JSON\n"},
        {"StandardOutputFails", true, [] { throw FileError(32, "Broken pipe"); }, Result::DataError,
         "prismonth-cli: standard output: Broken pipe\n"},
        {"OutOfMemory", true, [] { throw std::bad_alloc(); }, Result::DataError, "prismonth-cli: out of memory\n"},
        {"LibraryExceptionNamesTheModule", true, [] { throw std::out_of_range("number overflow"); }, Result::DataError,
         "prismonth-cli: vshmain.prx: number overflow\n"},
        {"LibraryExceptionBeforeAnyModule", false, [] { throw std::length_error("basic_string::_M_create"); },
         Result::DataError, "prismonth-cli: basic_string::_M_create\n"},
        {"AnythingElse", true, [] { throw 42; }, Result::DataError, "prismonth-cli: vshmain.prx: unexpected failure\n"},
    };
}

class RunReporting : public ::testing::TestWithParam<ThrownCase> {};

TEST_P(RunReporting, EndsInOneMessageAndAResult) {
    const ThrownCase& c = GetParam();
    Result result = Result::Success;
    std::string message;
    {
        const StandardErrorCapture capture;
        result = RunReportingFailures([&c](std::string& subject) {
            if (c.namesModule) subject = "vshmain.prx";
            c.thrower();
        });
        message = capture.Text();
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(message.find(kHint) != std::string::npos, c.result == Result::UsageError);
}

INSTANTIATE_TEST_SUITE_P(Thrown, RunReporting, ::testing::ValuesIn(ThrownCases()),
                         [](const ::testing::TestParamInfo<ThrownCase>& info) { return info.param.name; });

}  // namespace
}  // namespace prismonth::cli
