#include "module_variants.h"

#include <cstddef>

#include "module_builds.h"

namespace prismonth {

ModuleVariants ModuleVariants::Known() {
    ModuleVariants variants;
    for (std::size_t i = 0; i < variants.rows_.size(); ++i) {
        const ModuleLayout& layout = kKnownBuilds[i];
        variants.rows_[i] = {static_cast<std::int32_t>(layout.length), static_cast<std::int32_t>(layout.textTableOffset),
                             static_cast<std::int32_t>(layout.contextTableOffset)};
    }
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
