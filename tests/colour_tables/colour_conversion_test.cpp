#include "colour_tables/colour_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "colour_tables/bit_cast.h"

// The 32-bit Windows target: its interrupted context is laid out for the x87 and SSE units.
#if defined(_WIN32) && (defined(_M_IX86) || defined(__i386__))
#define PRISMONTH_UNMASKED_FP_TESTS 1
#include <windows.h>

#include <float.h>
#include <xmmintrin.h>
#endif

namespace prismonth {
namespace {

struct ComponentCase {
    float stored;
    int expected;
};

std::ostream& operator<<(std::ostream& out, const ComponentCase& c) {
    return out << c.stored << " reads as " << c.expected;
}

class ComponentToByteCases : public ::testing::TestWithParam<ComponentCase> {};

TEST_P(ComponentToByteCases, ReadsTheStoredFloatAsAByte) {
    EXPECT_EQ(ComponentToByte(GetParam().stored), GetParam().expected) << GetParam().stored;
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Table, ComponentToByteCases,
    ::testing::Values(ComponentCase{0.0f, 0}, ComponentCase{1.0f, 255}, ComponentCase{0.5f, 128},
                      // products that are exact halves in single precision go to the even neighbour
                      ComponentCase{0.1f, 26}, ComponentCase{0.3f, 76}, ComponentCase{0.9f, 230},
                      ComponentCase{0.7f, 178},
                      // out of range, clamped after rounding
                      ComponentCase{1.5f, 255}, ComponentCase{1.0016f, 255}, ComponentCase{1.0024f, 255},
                      ComponentCase{-0.5f, 0}, ComponentCase{-0.0f, 0}, ComponentCase{-1e-9f, 0},
                      ComponentCase{1e30f, 255}, ComponentCase{-1e30f, 0},
                      // not numbers and infinities raise nothing
                      ComponentCase{std::numeric_limits<float>::quiet_NaN(), 0},
                      ComponentCase{-std::numeric_limits<float>::quiet_NaN(), 0}, ComponentCase{kInfinity, 255},
                      ComponentCase{-kInfinity, 0}));

TEST(ComponentToByte, KeepsTheSinglePrecisionProduct) {
    // The reason for the single-precision product: in double these read one step differently.
    EXPECT_EQ(std::nearbyint(static_cast<double>(0.3f) * 255.0), 77.0);
    EXPECT_EQ(std::nearbyint(static_cast<double>(0.9f) * 255.0), 229.0);
    EXPECT_EQ(ComponentToByte(0.3f), 76);
    EXPECT_EQ(ComponentToByte(0.9f), 230);
}

// ---- The rounding mode of the process

struct BoundaryPattern {
    std::uint32_t bits;
    int expected;
};

// Sets a rounding mode for its lifetime and puts the previous one back; Set() is false where the
// platform cannot.
class RoundingMode {
public:
    RoundingMode() : previous_(std::fegetround()) {}
    ~RoundingMode() { std::fesetround(previous_); }
    RoundingMode(const RoundingMode&) = delete;
    RoundingMode& operator=(const RoundingMode&) = delete;

    bool Set(int mode) { return std::fesetround(mode) == 0 && std::fegetround() == mode; }

private:
    int previous_;
};

struct NamedMode {
    int mode;
    const char* name;
};

std::ostream& operator<<(std::ostream& out, const NamedMode& m) { return out << m.name; }

// Each mode the platform names; WebAssembly's fenv.h names round-to-nearest alone.
const NamedMode kRoundingModes[] = {
    {FE_TONEAREST, "ToNearest"},
#ifdef FE_UPWARD
    {FE_UPWARD, "Upward"},
#endif
#ifdef FE_DOWNWARD
    {FE_DOWNWARD, "Downward"},
#endif
#ifdef FE_TOWARDZERO
    {FE_TOWARDZERO, "TowardZero"},
#endif
};

// The reference, by the floating-point unit in round-to-nearest: the product of a float and 255 is
// exact in a double, converting it to float rounds it once to single precision, and nearbyint
// rounds that half to even.
int ReferenceByte(float value) {
    RoundingMode nearest;
    EXPECT_TRUE(nearest.Set(FE_TONEAREST));
    if (std::isnan(value) || value <= 0.0f) return 0;
    if (value >= 2.0f) return 255;
    volatile double exact = static_cast<double>(value) * 255.0;
    volatile float single = static_cast<float>(exact);
    return static_cast<int>(std::min(255.0, std::nearbyint(static_cast<double>(single))));
}

float FloatOf(std::uint32_t bits) { return BitCast<float>(bits); }

class EveryRoundingMode : public ::testing::TestWithParam<NamedMode> {
protected:
    void SetUp() override {
        if (!mode_.Set(GetParam().mode)) GTEST_SKIP() << "this platform cannot set the rounding mode";
    }

    RoundingMode mode_;
};

// Patterns whose product with 255 lies next to a half, where a directed rounding of the product
// or of its fraction moves the byte by one: as single-precision arithmetic in that mode would read
// them, upward 0x3B008081 gives 1 and 0x3EFFFFFF 128; downward and toward zero 0x3F010102 gives
// 128 and 0x3F7E7E7E 253. Besides, exact halves as floats, and the ends of the range.
constexpr BoundaryPattern kBoundaryPatterns[] = {
    {0x3B008081u, 0},   {0x3BC0C0C0u, 1},   {0x3C20A0A1u, 2},   {0x3EFFFFFFu, 127}, {0x3F000000u, 128},
    {0x3F010102u, 129}, {0x3F020202u, 130}, {0x3F7D7D7Eu, 253}, {0x3F7E7E7Eu, 254}, {0x3F7F7F80u, 254},
    {0x3E99999Au, 76},  {0x3DCCCCCDu, 26},  {0x3F666666u, 230}, {0x3F333333u, 178}, {0x3F800000u, 255},
    {0x3F800001u, 255}, {0x3F7FFFFFu, 255}, {0x00800000u, 0},   {0x7F800000u, 255}, {0xFF800000u, 0},
    {0x7FC00000u, 0},   {0x3FFFFFFFu, 255},
};

TEST_P(EveryRoundingMode, BoundaryPatternsReadAsInRoundToNearest) {
    for (const BoundaryPattern& c : kBoundaryPatterns) {
        EXPECT_EQ(ComponentToByte(FloatOf(c.bits)), c.expected) << std::hex << "0x" << c.bits;
    }
}

TEST_P(EveryRoundingMode, EveryHalfAndItsNeighboursReadAsTheReference) {
    // For each n + 0.5 from 0.5 to 254.5, the float nearest (n + 0.5) / 255 and four floats on
    // either side of it: every tie of the conversion, and the values just off it.
    std::vector<std::uint32_t> patterns;
    {
        RoundingMode nearest;
        EXPECT_TRUE(nearest.Set(FE_TONEAREST));
        for (int n = 0; n < 255; ++n) {
            volatile double tie = (n + 0.5) / 255.0;
            const auto centre = BitCast<std::uint32_t>(static_cast<float>(tie));
            for (std::uint32_t step = 0; step <= 8; ++step) patterns.push_back(centre - 4 + step);
        }
    }
    std::vector<int> bytes;
    for (const std::uint32_t bits : patterns) bytes.push_back(ComponentToByte(FloatOf(bits)));
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        ASSERT_EQ(bytes[i], ReferenceByte(FloatOf(patterns[i]))) << std::hex << "0x" << patterns[i];
    }
}

TEST_P(EveryRoundingMode, EachByteBecomesTheFloatOfRoundToNearest) {
    ColourEntry entries[256];
    for (ColourValue byte = 0; byte <= 255; ++byte) entries[byte] = ColourToEntry(byte | (byte << 8) | (byte << 16));
    RoundingMode nearest;
    ASSERT_TRUE(nearest.Set(FE_TONEAREST));
    for (ColourValue byte = 0; byte <= 255; ++byte) {
        volatile double quotient = static_cast<double>(byte) / 255.0;
        const auto expected = BitCast<std::uint32_t>(static_cast<float>(quotient));
        EXPECT_EQ(BitCast<std::uint32_t>(entries[byte].red), expected) << byte;
        EXPECT_EQ(BitCast<std::uint32_t>(entries[byte].green), expected) << byte;
        EXPECT_EQ(BitCast<std::uint32_t>(entries[byte].blue), expected) << byte;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, EveryRoundingMode, ::testing::ValuesIn(kRoundingModes),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Values that floating-point arithmetic would flag

struct SpecialValue {
    const char* name;
    std::uint32_t bits;
    int expected;
};

std::ostream& operator<<(std::ostream& out, const SpecialValue& c) { return out << c.name; }

// Not-a-number of both signs with several payloads, quiet and signalling; the infinities; zeros;
// subnormals; the largest floats, whose product with 255 overflows; and the values on either side
// of the thresholds the conversion classifies by: 2, the smallest normal, and the sign.
// Laid out by hand: a value beside its negative.
// clang-format off
constexpr SpecialValue kSpecialValues[] = {
    {"QuietNaN", 0x7FC00000u, 0},           {"NegativeQuietNaN", 0xFFC00000u, 0},
    {"QuietNaNWithPayload", 0x7FC5A5A5u, 0}, {"NegativeQuietNaNWithPayload", 0xFFD00001u, 0},
    {"LargestNaN", 0x7FFFFFFFu, 0},          {"NegativeLargestNaN", 0xFFFFFFFFu, 0},
    {"SignallingNaN", 0x7F800001u, 0},       {"NegativeSignallingNaN", 0xFF800001u, 0},
    {"SignallingNaNWithPayload", 0x7FA5A5A5u, 0},
    {"Infinity", 0x7F800000u, 255},          {"NegativeInfinity", 0xFF800000u, 0},
    {"LargestFloat", 0x7F7FFFFFu, 255},      {"NegativeLargestFloat", 0xFF7FFFFFu, 0},
    {"BelowLargestFloat", 0x7F7FFFFEu, 255}, {"LargeNoOverflow", 0x7B000000u, 255},
    {"Zero", 0x00000000u, 0},                {"NegativeZero", 0x80000000u, 0},
    {"SmallestSubnormal", 0x00000001u, 0},   {"NegativeSmallestSubnormal", 0x80000001u, 0},
    {"LargestSubnormal", 0x007FFFFFu, 0},    {"NegativeLargestSubnormal", 0x807FFFFFu, 0},
    {"SmallestNormal", 0x00800000u, 0},      {"NegativeSmallestNormal", 0x80800000u, 0},
    {"AboveSmallestNormal", 0x00800001u, 0},
    {"BelowTwo", 0x3FFFFFFFu, 255},          {"Two", 0x40000000u, 255},
    {"AboveTwo", 0x40000001u, 255},          {"One", 0x3F800000u, 255},
    {"NegativeOne", 0xBF800000u, 0},
};
// clang-format on

// WebAssembly keeps no floating-point status flags (its fenv.h defines none of them); there only the
// bytes are checked.
#if defined(FE_INVALID) && defined(FE_OVERFLOW) && defined(FE_UNDERFLOW) && defined(FE_DIVBYZERO)
#define PRISMONTH_HAS_FP_FLAGS 1
#endif

void ClearFlags() {
#ifdef PRISMONTH_HAS_FP_FLAGS
    std::feclearexcept(FE_ALL_EXCEPT);
#endif
}

// The names of the flags raised since ClearFlags(), or nothing.
std::string RaisedFlags() {
    std::string raised;
#ifdef PRISMONTH_HAS_FP_FLAGS
    const int flags = std::fetestexcept(FE_INVALID | FE_OVERFLOW | FE_UNDERFLOW | FE_DIVBYZERO);
    for (const auto& [flag, name] : {std::pair{FE_INVALID, "invalid"}, std::pair{FE_OVERFLOW, "overflow"},
                                     std::pair{FE_UNDERFLOW, "underflow"}, std::pair{FE_DIVBYZERO, "divide by zero"}}) {
        if ((flags & flag) != 0) {
            raised += raised.empty() ? name : std::string(", ") + name;
        }
    }
#endif
    return raised;
}

class SpecialValues : public ::testing::TestWithParam<SpecialValue> {};

TEST_P(SpecialValues, ConvertWithoutRaisingAFloatingPointFlag) {
    const float stored = BitCast<float>(GetParam().bits);
    ClearFlags();
    const int byte = ComponentToByte(stored);
    EXPECT_EQ(RaisedFlags(), "");
    EXPECT_EQ(byte, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SpecialValues, ::testing::ValuesIn(kSpecialValues),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColourConversion, ATableEntryOfSpecialValuesReadsWithoutAFlag) {
    const ColourEntry entry{BitCast<float>(0xFFC00000u), BitCast<float>(0x7F800000u), BitCast<float>(0x7F7FFFFFu)};
    ClearFlags();
    const ColourValue colour = EntryToColour(entry);
    EXPECT_EQ(RaisedFlags(), "");
    EXPECT_EQ(colour, 0xFFFF00u);
}

#ifdef PRISMONTH_UNMASKED_FP_TESTS
// A library in the process (a shell extension that the Open dialog loads, say) may unmask
// floating-point exceptions. Converting then must not trap. Each trap is counted, and the
// exceptions are masked again in the interrupted context so that the test goes on rather than
// the process ending.
class UnmaskedFloatingPointExceptions {
public:
    static constexpr unsigned int kUnmasked = _EM_INVALID | _EM_OVERFLOW | _EM_UNDERFLOW | _EM_ZERODIVIDE;

    UnmaskedFloatingPointExceptions()
        : handler_(::AddVectoredExceptionHandler(1, CountAndMask)),
          previous_(_controlfp(0, 0)),
          previousCsr_(_mm_getcsr()) {
        traps_ = 0;
        _clearfp();
        // As such a library would: through the runtime, which sets the x87 and SSE units both
        // here; the SSE unit directly as well, in case a runtime only sets the x87 one.
        _controlfp(previous_ & ~kUnmasked, _MCW_EM);
        _mm_setcsr(_mm_getcsr() & ~kSseUnmasked);
    }
    ~UnmaskedFloatingPointExceptions() {
        _clearfp();
        _controlfp(previous_, _MCW_EM);
        _mm_setcsr(previousCsr_);
        ::RemoveVectoredExceptionHandler(handler_);
    }
    UnmaskedFloatingPointExceptions(const UnmaskedFloatingPointExceptions&) = delete;
    UnmaskedFloatingPointExceptions& operator=(const UnmaskedFloatingPointExceptions&) = delete;

    static int Traps() { return traps_; }

private:
    // MXCSR's masks: invalid (bit 7), divide by zero (9), overflow (10), underflow (11); all six
    // are bits 7 to 12, and the flags they guard bits 0 to 5.
    static constexpr unsigned int kSseUnmasked = (1u << 7) | (1u << 9) | (1u << 10) | (1u << 11);
    static constexpr unsigned int kSseAllMasks = 0x1F80u;
    static constexpr unsigned int kSseFlags = 0x3Fu;
    static constexpr unsigned int kMxcsrOffset = 24;  // in the FXSAVE image of ExtendedRegisters

    static LONG CALLBACK CountAndMask(EXCEPTION_POINTERS* pointers) {
        switch (pointers->ExceptionRecord->ExceptionCode) {
        case STATUS_FLOAT_INVALID_OPERATION:
        case STATUS_FLOAT_OVERFLOW:
        case STATUS_FLOAT_UNDERFLOW:
        case STATUS_FLOAT_DIVIDE_BY_ZERO:
        case STATUS_FLOAT_INEXACT_RESULT:
        case STATUS_FLOAT_DENORMAL_OPERAND:
        case STATUS_FLOAT_STACK_CHECK:
        case STATUS_FLOAT_MULTIPLE_FAULTS:
        case STATUS_FLOAT_MULTIPLE_TRAPS: break;
        default: return EXCEPTION_CONTINUE_SEARCH;
        }
        ++traps_;
        CONTEXT& context = *pointers->ContextRecord;
        // The x87 unit: every exception masked, the pending ones cleared.
        context.FloatSave.ControlWord |= 0x3Fu;
        context.FloatSave.StatusWord &= ~0x80FFu;
        // The SSE unit: the faulting instruction runs again with its exception masked.
        auto* mxcsr = reinterpret_cast<DWORD*>(context.ExtendedRegisters + kMxcsrOffset);
        *mxcsr = (*mxcsr | kSseAllMasks) & ~kSseFlags;
        auto* x87Control = reinterpret_cast<WORD*>(context.ExtendedRegisters);
        *x87Control |= 0x3Fu;
        auto* x87Status = reinterpret_cast<WORD*>(context.ExtendedRegisters + 2);
        *x87Status &= static_cast<WORD>(~0x80FFu);
        return EXCEPTION_CONTINUE_EXECUTION;
    }

    static inline std::atomic<int> traps_{0};
    PVOID handler_;
    unsigned int previous_;
    unsigned int previousCsr_;
};

// The harness itself: with the exceptions unmasked, an invalid operation does trap.
TEST(UnmaskedFloatingPointExceptions, TrapAnInvalidOperation) {
    volatile float infinity = std::numeric_limits<float>::infinity();
    volatile float result = 0.0f;
    {
        const UnmaskedFloatingPointExceptions unmasked;
        result = infinity - infinity;
        EXPECT_GE(UnmaskedFloatingPointExceptions::Traps(), 1);
    }
    EXPECT_TRUE(std::isnan(result));
}

TEST(ComponentToByte, ConvertsEverySpecialValueWithTheExceptionsUnmasked) {
    int bytes[std::size(kSpecialValues)] = {};
    int traps = 0;
    {
        const UnmaskedFloatingPointExceptions unmasked;
        for (std::size_t i = 0; i < std::size(kSpecialValues); ++i) {
            bytes[i] = ComponentToByte(BitCast<float>(kSpecialValues[i].bits));
        }
        traps = UnmaskedFloatingPointExceptions::Traps();
    }
    EXPECT_EQ(traps, 0);
    for (std::size_t i = 0; i < std::size(kSpecialValues); ++i) {
        EXPECT_EQ(bytes[i], kSpecialValues[i].expected) << kSpecialValues[i].name;
    }
}
#endif

TEST(ColourConversion, EveryByteSurvivesTheTripThroughAFloat) {
    for (ColourValue byte = 0; byte <= 255; ++byte) {
        const ColourValue colour = byte | ((255 - byte) << 8) | (((byte * 7) & 0xFF) << 16);
        EXPECT_EQ(EntryToColour(ColourToEntry(colour)), colour) << byte;
    }
}

TEST(ColourConversion, PacksRedGreenBlueLowByteFirst) {
    EXPECT_EQ(EntryToColour({1.0f, 0.0f, 0.0f}), 0x0000FFu);
    EXPECT_EQ(EntryToColour({0.0f, 1.0f, 0.0f}), 0x00FF00u);
    EXPECT_EQ(EntryToColour({0.0f, 0.0f, 1.0f}), 0xFF0000u);
    EXPECT_EQ(EntryToColour({0.5f, 0.3f, 0.1f}), 128u | (76u << 8) | (26u << 16));
}

TEST(ColourConversion, ComponentsSitRedLowByteFirst) {
    EXPECT_EQ(ColourOfComponents(0x12, 0x34, 0x56), 0x563412u);
    EXPECT_EQ(ColourOfComponents(255, 0, 0), 0x0000FFu);
    EXPECT_EQ(ColourOfComponents(0, 0, 255), 0xFF0000u);
    const ColourValue colour = 0xAB563412u;  // the top byte belongs to no component
    EXPECT_EQ(ComponentOf(colour, 0), 0x12u);
    EXPECT_EQ(ComponentOf(colour, 1), 0x34u);
    EXPECT_EQ(ComponentOf(colour, 2), 0x56u);
}

TEST(ColourConversion, ColourBecomesEachByteOver255) {
    const ColourEntry entry = ColourToEntry(0 | (128 << 8) | (255 << 16));
    EXPECT_EQ(BitCast<std::uint32_t>(entry.red), 0x00000000u);
    EXPECT_EQ(BitCast<std::uint32_t>(entry.green), BitCast<std::uint32_t>(0.50196081f));
    EXPECT_EQ(BitCast<std::uint32_t>(entry.blue), 0x3F800000u);
}

TEST(ColourConversion, IgnoresTheTopByteOfAColour) {
    const ColourEntry entry = ColourToEntry(0xFF000000u);
    EXPECT_EQ(entry.red, 0.0f);
    EXPECT_EQ(entry.green, 0.0f);
    EXPECT_EQ(entry.blue, 0.0f);
}

}  // namespace
}  // namespace prismonth
