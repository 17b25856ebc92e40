#include <string>
#include <vector>

#include "run.h"

#ifdef _WIN32
#include "system_services/text_encoding.h"

// The arguments as UTF-16, so that any file name arrives whole, whatever the code page.
int wmain(int argc, wchar_t* argv[]) {
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(prismonth::NarrowToUtf8(argv[i]));
    return prismonth::cli::Run(arguments);
}
#else
int main(int argc, char* argv[]) { return prismonth::cli::Run(std::vector<std::string>(argv, argv + argc)); }
#endif
