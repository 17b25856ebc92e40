#pragma once

#include <string>

namespace prismonth::test_support {

// The built program. The tests run from build/<tree>/tests, and the program is built one folder
// up; a multi-configuration build puts both one level deeper, which this also finds.
std::wstring ProgramPath();

}  // namespace prismonth::test_support
