#include "module_files/native_path.h"

#include <gtest/gtest.h>

#include <string>

namespace prismonth {
namespace {

TEST(FileNameOf, IsWhatFollowsTheLastSeparator) {
    const struct {
        std::string path;
        std::string name;
    } cases[] = {
        {"vshmain.prx", "vshmain.prx"},
        {"/home/user/modules/vshmain.prx", "vshmain.prx"},
        {"theme.d/x.gpl", "x.gpl"},
        {"folder/", ""},
        {"", ""},
#ifdef _WIN32
        {"C:\\modules\\vshmain.prx", "vshmain.prx"},
        {"C:\\modules/mixed\\x.gpl", "x.gpl"},
        {"D:theme.gpl", "theme.gpl"},
#else
        {"back\\slash:colon.gpl", "back\\slash:colon.gpl"},  // both are a name's characters here
#endif
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
    }
    EXPECT_EQ(FileNameOf(std::wstring(L"/th\u00E8me/\u6708.gpl")), L"\u6708.gpl");
}

}  // namespace
}  // namespace prismonth
