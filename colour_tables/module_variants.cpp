#include "module_variants.h"

#include <cstddef>

namespace prismonth {

ModuleVariants ModuleVariants::Known() {
    ModuleVariants variants;
    variants.rows_ = {{
        {344956, 227048, 226892},
        {344436, 227200, 227044},
    }};
    return variants;
}

int ModuleVariants::Identify(std::uint64_t fileLength) const {
    for (int index = kFirst; index <= kLast; ++index) {
        // The whole 64-bit length takes part: 2^32 + 344956 bytes is not build 1.
        if (fileLength == static_cast<std::uint64_t>((*this)(index).lngFileLen)) {
            return index;
        }
    }
    return kUnknown;
}

const ModuleVariant& ModuleVariants::operator()(int index) const {
    // at() throws std::out_of_range for any other index; one below kFirst wraps round to a large one.
    return rows_.at(static_cast<std::size_t>(index - kFirst));
}

}  // namespace prismonth
