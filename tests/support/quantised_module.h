#pragma once

#include <cstdint>

#include "support/module_fixture.h"

namespace prismonth::test_support {

// A module image whose tables hold only what a save writes (each component a byte over 255), so
// that saving the colours it holds leaves every byte as it was; seeded bytes everywhere else.
Bytes MakeQuantisedModule(ModuleBuild build, std::uint32_t seed);

}  // namespace prismonth::test_support
