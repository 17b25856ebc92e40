#pragma once

#include <string>
#include <string_view>

namespace prismonth {

// Conversions between the portable core's UTF-8 and the platform's UTF-16.
std::wstring WidenUtf8(std::string_view text);
std::string NarrowToUtf8(std::wstring_view text);

}  // namespace prismonth
