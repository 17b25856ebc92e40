#pragma once

// What the harnesses share: a property check that libFuzzer keeps the input of, and references
// that are worked out apart from the code under test.

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace prismonth::fuzz {

// A property that must hold: when it does not, it is named on standard error and the run aborts,
// which libFuzzer reports as a crash and keeps the input of.
inline void Require(bool holds, const char* property, std::string_view detail = {}) {
    if (holds) return;
    std::fprintf(stderr, "\nProperty failed: %s\n", property);
    if (!detail.empty()) std::fprintf(stderr, "  %.*s\n", static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// The text of libFuzzer's bytes.
inline std::string_view TextOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A stored component's byte as single-precision arithmetic gives it in round-to-nearest, by the
// floating-point unit: the product with 255 is exact in a double, converting it to float rounds
// it once, and nearbyint rounds half to even. Only normal values reach the arithmetic, so that
// nothing here raises a flag but inexact. Call in round-to-nearest.
inline int ReferenceByte(float value) {
    if (std::isnan(value) || value <= 0.0f) return 0;
    if (value >= 2.0f) return 255;
    if (!std::isnormal(value)) return 0;
    const double exact = static_cast<double>(value) * 255.0;
    const auto single = static_cast<float>(exact);
    const double whole = std::nearbyint(static_cast<double>(single));
    return whole > 255.0 ? 255 : static_cast<int>(whole);
}

// The float that a byte is stored as: the byte over 255 in double precision, then the nearest
// float. Call in round-to-nearest.
inline float ReferenceComponent(unsigned byte) { return static_cast<float>(static_cast<double>(byte) / 255.0); }

}  // namespace prismonth::fuzz
