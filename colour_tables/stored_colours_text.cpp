// What a stored entry holds, as text: apart from the rest of stored_colours.h, so that a program
// that only reads the tables links none of it.

#include "bit_cast.h"
#include "float_text.h"
#include "stored_colours.h"

namespace prismonth {
namespace {

constexpr std::uint32_t kSignBit = 0x80000000u;
constexpr std::uint32_t kExponentBits = 0x7F800000u;  // all ones: infinity or not-a-number

std::string DescribeComponent(std::uint32_t bits) {
    if ((bits & kExponentBits) == kExponentBits) {
        if ((bits & ~(kSignBit | kExponentBits)) != 0) return "NaN";
        return (bits & kSignBit) != 0 ? "-infinity" : "infinity";
    }
    return FloatText(BitCast<float>(bits));
}

}  // namespace

std::string DescribeStoredEntry(const StoredEntry& entry) {
    return DescribeComponent(entry.components[0]) + ", " + DescribeComponent(entry.components[1]) + ", " +
           DescribeComponent(entry.components[2]);
}

}  // namespace prismonth
