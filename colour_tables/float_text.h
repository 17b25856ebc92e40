#pragma once

#include <string>

namespace prismonth {

// A float as printf's "%.9g" writes it in the "C" locale: nine significant digits, correctly
// rounded (enough to tell any two floats apart), trailing zeros dropped, an exponent below 1e-4
// and from 1e9 on ("1.40129846e-45"), "-0" for negative zero. Worked out on whole numbers, so that
// it is the same in every locale and brings no C library formatting into a program that uses it.
// value must be finite.
std::string FloatText(float value);

}  // namespace prismonth
