#include <string>
#include <vector>

#include "run.h"

namespace {

// The exit status that the help's footer promises for each result.
int ExitStatus(prismonth::cli::Result result) {
    switch (result) {
    case prismonth::cli::Result::Success: return 0;
    case prismonth::cli::Result::DataError: return 1;
    case prismonth::cli::Result::UsageError: return 2;
    }
    return 1;
}

}  // namespace

#ifdef _WIN32
#include "module_files/text_encoding.h"

// The arguments as UTF-16, so that any file name arrives whole, whatever the code page.
int wmain(int argc, wchar_t* argv[]) {
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(prismonth::NarrowToUtf8(argv[i]));
    return ExitStatus(prismonth::cli::Run(arguments));
}
#else
int main(int argc, char* argv[]) {
    return ExitStatus(prismonth::cli::Run(std::vector<std::string>(argv, argv + argc)));
}
#endif
