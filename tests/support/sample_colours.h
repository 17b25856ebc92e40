#pragma once

#include "module_files/module_tables.h"

namespace prismonth::test_support {

constexpr ColourValue Rgb(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }

// 24 colours that all differ, with components of one, two and three digits: text Rgb(m, 10m, 200 + m)
// and context Rgb(255 - m, m * m, 100) for month m from 0.
inline ModuleColours SampleColours() {
    ModuleColours colours;
    for (unsigned m = 0; m < kMonthCount; ++m) {
        colours.text[m] = Rgb(m, 10 * m, 200 + m);
        colours.context[m] = Rgb(255 - m, m * m, 100);
    }
    return colours;
}

}  // namespace prismonth::test_support
