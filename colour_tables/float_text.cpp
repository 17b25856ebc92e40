#include "float_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "bit_cast.h"

namespace prismonth {
namespace {

constexpr int kDigits = 9;
constexpr std::uint32_t kLeastWithAllDigits = 100000000;  // 10^(kDigits - 1)

// A whole number of up to 320 bits, enough for any float brought to nine digits by a power of ten
// (about 2^210 at most).
class Whole {
public:
    explicit Whole(std::uint32_t value) { limbs_[0] = value; }

    Whole& MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        return *this;
    }

    Whole& TimesPowerOfTen(int exponent) {
        for (int i = 0; i < exponent; ++i) MultiplyBy(10);
        return *this;
    }

    Whole& ShiftLeft(int bits) {
        const int words = bits / 32;
        const int rest = bits % 32;
        for (int i = kLimbs - 1; i >= 0; --i) {
            const int from = i - words;
            std::uint32_t value = 0;
            if (from >= 0) {
                value = limbs_[from] << rest;
                if (rest != 0 && from > 0) value |= limbs_[from - 1] >> (32 - rest);
            }
            limbs_[i] = value;
        }
        return *this;
    }

    // other must not be larger.
    Whole& Subtract(const Whole& other) {
        std::uint64_t borrow = 0;
        for (int i = 0; i < kLimbs; ++i) {
            const std::uint64_t difference = std::uint64_t{limbs_[i]} - other.limbs_[i] - borrow;
            limbs_[i] = static_cast<std::uint32_t>(difference);
            borrow = (difference >> 32) & 1u;
        }
        return *this;
    }

    friend int Compare(const Whole& one, const Whole& other) {
        for (int i = kLimbs - 1; i >= 0; --i) {
            if (one.limbs_[i] != other.limbs_[i]) return one.limbs_[i] < other.limbs_[i] ? -1 : 1;
        }
        return 0;
    }

private:
    static constexpr int kLimbs = 10;
    std::array<std::uint32_t, kLimbs> limbs_{};
};

int BitLength(std::uint32_t value) {
    int length = 0;
    for (; value != 0; value >>= 1) ++length;
    return length;
}

// A positive value numerator / denominator as nine digits and the power of ten of the first.
struct Decimal {
    std::uint32_t digits;
    int exponent;
};

Decimal NineDigits(std::uint32_t significand, int binaryExponent) {
    Whole numerator(significand);
    Whole denominator(1);
    if (binaryExponent >= 0) {
        numerator.ShiftLeft(binaryExponent);
    } else {
        denominator.ShiftLeft(-binaryExponent);
    }
    // Whether the value is at least 10^power.
    const auto atLeast = [&](int power) {
        return Compare(Whole(numerator).TimesPowerOfTen(std::max(-power, 0)),
                       Whole(denominator).TimesPowerOfTen(std::max(power, 0))) >= 0;
    };
    // log10(2) is 0.30103 to five places: the estimate is within one of the exponent.
    const int binaryPlace = binaryExponent + BitLength(significand) - 1;
    int exponent = (binaryPlace * 30103 - (binaryPlace < 0 ? 99999 : 0)) / 100000;
    while (!atLeast(exponent)) --exponent;
    while (atLeast(exponent + 1)) ++exponent;

    // The value over 10^(exponent - 8): below 10^9, so below 2^30, found a bit at a time.
    Whole remainder = numerator.TimesPowerOfTen(std::max(kDigits - 1 - exponent, 0));
    const Whole divisor = denominator.TimesPowerOfTen(std::max(exponent - (kDigits - 1), 0));
    std::uint32_t quotient = 0;
    for (int bit = 29; bit >= 0; --bit) {
        Whole shifted = divisor;
        shifted.ShiftLeft(bit);
        if (Compare(remainder, shifted) >= 0) {
            remainder.Subtract(shifted);
            quotient |= std::uint32_t{1} << bit;
        }
    }
    const int half = Compare(remainder.ShiftLeft(1), divisor);  // rounded half to even
    if (half > 0 || (half == 0 && (quotient & 1u) != 0)) ++quotient;
    if (quotient == 10 * kLeastWithAllDigits) {
        quotient = kLeastWithAllDigits;
        ++exponent;
    }
    return {quotient, exponent};
}

std::string WithoutTrailingZeros(std::string text) {
    if (text.find('.') == std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

std::string FloatText(float value) {
    const auto bits = BitCast<std::uint32_t>(value);
    const std::string sign = (bits & 0x80000000u) != 0 ? "-" : "";
    const std::uint32_t fraction = bits & 0x007FFFFFu;
    const int stored = static_cast<int>((bits >> 23) & 0xFFu);
    if (stored == 0 && fraction == 0) return sign + "0";
    // Normal: the hidden bit above the fraction; subnormal: the fraction alone, at the least exponent.
    const std::uint32_t significand = stored == 0 ? fraction : fraction | 0x00800000u;
    const int binaryExponent = (stored == 0 ? 1 : stored) - 127 - 23;

    const Decimal decimal = NineDigits(significand, binaryExponent);
    const std::string digits = std::to_string(decimal.digits);
    if (decimal.exponent < -4 || decimal.exponent >= kDigits) {
        const int magnitude = decimal.exponent < 0 ? -decimal.exponent : decimal.exponent;
        return sign + WithoutTrailingZeros(digits.substr(0, 1) + "." + digits.substr(1)) + "e" +
               (decimal.exponent < 0 ? "-" : "+") + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
    }
    if (decimal.exponent >= 0) {
        const auto point = static_cast<std::size_t>(decimal.exponent) + 1;
        return sign + WithoutTrailingZeros(digits.substr(0, point) + "." + digits.substr(point));
    }
    return sign +
           WithoutTrailingZeros("0." + std::string(static_cast<std::size_t>(-decimal.exponent - 1), '0') + digits);
}

}  // namespace prismonth
