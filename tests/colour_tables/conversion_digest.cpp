// Digests of the conversion between screen colours and stored floats, one line per block of cases,
// for comparing two builds of the core (natively and as WebAssembly) bit for bit:
//
//   conversion_digest [PATTERNS]   every colour both ways, then PATTERNS pseudo-random float bit
//                                  patterns (seeded, so the same on every build) to a byte: every
//                                  other one anywhere, the rest among the floats from 0 to 2, where
//                                  the arithmetic happens
//   conversion_digest all          every one of the 2^32 float bit patterns to a byte (slow)
//
// A line reads "colours 3 9f0c...": the block's kind, its number and the FNV-1a digest of every
// result in it, so that the first line that differs tells where to look.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "colour_tables/bit_cast.h"
#include "colour_tables/colour_conversion.h"

namespace {

using prismonth::BitCast;

constexpr std::uint64_t kBlock = std::uint64_t{1} << 20;

class Digest {
public:
    void Add(std::uint32_t value) {
        for (int byte = 0; byte < 4; ++byte) {
            hash_ = (hash_ ^ ((value >> (8 * byte)) & 0xFFu)) * 0x100000001B3u;
        }
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325u;
};

void Print(const char* kind, std::uint64_t block, const Digest& digest) {
    std::printf("%s %llu %016llx\n", kind, static_cast<unsigned long long>(block),
                static_cast<unsigned long long>(digest.Value()));
}

// Each colour to its three stored floats, and those floats back to a colour.
void EveryColour() {
    for (std::uint64_t block = 0; block < (std::uint64_t{1} << 24) / kBlock; ++block) {
        Digest digest;
        for (std::uint64_t colour = block * kBlock; colour < (block + 1) * kBlock; ++colour) {
            const prismonth::ColourEntry entry = prismonth::ColourToEntry(static_cast<prismonth::ColourValue>(colour));
            digest.Add(BitCast<std::uint32_t>(entry.red));
            digest.Add(BitCast<std::uint32_t>(entry.green));
            digest.Add(BitCast<std::uint32_t>(entry.blue));
            digest.Add(prismonth::EntryToColour(entry));
        }
        Print("colours", block, digest);
    }
}

std::uint32_t Byte(std::uint32_t bits) {
    return static_cast<std::uint32_t>(prismonth::ComponentToByte(BitCast<float>(bits)));
}

// xorshift32: the same sequence on every platform.
void RandomPatterns(std::uint64_t count) {
    std::uint32_t state = 0x9E3779B9u;
    for (std::uint64_t block = 0; block * kBlock < count; ++block) {
        Digest digest;
        for (std::uint64_t i = block * kBlock; i < count && i < (block + 1) * kBlock; ++i) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            digest.Add(Byte(i % 2 == 0 ? state : state & 0x3FFFFFFFu));
        }
        Print("patterns", block, digest);
    }
}

void EveryPattern() {
    constexpr std::uint64_t kWideBlock = std::uint64_t{1} << 24;
    for (std::uint64_t block = 0; block < (std::uint64_t{1} << 32) / kWideBlock; ++block) {
        Digest digest;
        for (std::uint64_t bits = block * kWideBlock; bits < (block + 1) * kWideBlock; ++bits) {
            digest.Add(Byte(static_cast<std::uint32_t>(bits)));
        }
        Print("all", block, digest);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "all") == 0) {
        EveryPattern();
        return 0;
    }
    const std::uint64_t patterns = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 4 * kBlock;
    EveryColour();
    RandomPatterns(patterns);
    return 0;
}
