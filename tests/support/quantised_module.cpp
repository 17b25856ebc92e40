#include "support/quantised_module.h"

#include <random>

namespace prismonth::test_support {
namespace {

FloatTable QuantisedComponents(std::mt19937& generator) {
    FloatTable table{};
    for (auto& component : table) {
        component = static_cast<float>(static_cast<double>(generator() % 256) / 255.0);
    }
    return table;
}

}  // namespace

Bytes MakeQuantisedModule(ModuleBuild build, std::uint32_t seed) {
    std::mt19937 generator(seed);
    const FloatTable text = QuantisedComponents(generator);
    const FloatTable context = QuantisedComponents(generator);
    return MakeModuleImage(build, seed + 1, text, context);
}

}  // namespace prismonth::test_support
