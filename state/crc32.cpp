// CRC-32 with the reflected polynomial 0xEDB88320.
//
// Two implementations give identical results; the faster one the processor
// supports is chosen on first use:
//  - slice-by-8: eight 256-entry tables; table[k][n] is the CRC of byte n
//    followed by k zero bytes, so eight input bytes are folded into the
//    register with eight independent look-ups per step;
//  - carry-less multiplication (x86-64 PCLMULQDQ): the input is folded 64
//    bytes at a time into four 128-bit accumulators, each multiplied forward
//    by x^(512±32) mod P, then the accumulators are folded into one and its
//    16 bytes finished with the tables.  Folding keeps the remainder mod P,
//    so the CRC of those 16 bytes (from a zero register) is the CRC of the
//    whole input.
#include "state/crc32.h"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

DWORD CrcRegister = 0xFFFFFFFFu;

namespace {

using Tables = std::array<std::array<DWORD, 256>, 8>;

constexpr Tables MakeTables() {
    Tables t{};
    for (DWORD n = 0; n < 256; ++n) {
        DWORD c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][n] = c;
    }
    for (int k = 1; k < 8; ++k)
        for (int n = 0; n < 256; ++n) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
    return t;
}

constexpr Tables kTables = MakeTables();

DWORD LoadLE32(const unsigned char* p) {
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

DWORD SliceBy8(DWORD crc, const unsigned char* p, std::size_t count) {
    while (count >= 8) {
        const DWORD lo = LoadLE32(p) ^ crc;
        const DWORD hi = LoadLE32(p + 4);
        crc = kTables[7][lo & 0xFF] ^ kTables[6][(lo >> 8) & 0xFF] ^
              kTables[5][(lo >> 16) & 0xFF] ^ kTables[4][lo >> 24] ^
              kTables[3][hi & 0xFF] ^ kTables[2][(hi >> 8) & 0xFF] ^
              kTables[1][(hi >> 16) & 0xFF] ^ kTables[0][hi >> 24];
        p += 8;
        count -= 8;
    }
    while (count--) crc = kTables[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return crc;
}

#if defined(__x86_64__)

// Folding constants, bit-reflected as the register is: x^(4*128+32),
// x^(4*128-32), x^(128+32), x^(128-32), each mod P and shifted left by one.
constexpr long long kFold4Lo = 0x154442bd4LL, kFold4Hi = 0x1c6e41596LL;
constexpr long long kFold1Lo = 0x1751997d0LL, kFold1Hi = 0x0ccaa009eLL;

__attribute__((target("pclmul,sse4.1"))) inline __m128i Fold(__m128i x, __m128i k,
                                                              __m128i next) {
    const __m128i lo = _mm_clmulepi64_si128(x, k, 0x00);
    const __m128i hi = _mm_clmulepi64_si128(x, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(lo, hi), next);
}

__attribute__((target("pclmul,sse4.1"))) DWORD Clmul(DWORD crc, const unsigned char* p,
                                                      std::size_t count) {
    if (count < 64) return SliceBy8(crc, p, count);
    auto load = [](const unsigned char* q) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    };
    __m128i x0 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x1 = load(p + 16), x2 = load(p + 32), x3 = load(p + 48);
    p += 64;
    count -= 64;

    const __m128i k4 = _mm_set_epi64x(kFold4Hi, kFold4Lo);
    while (count >= 64) {
        x0 = Fold(x0, k4, load(p));
        x1 = Fold(x1, k4, load(p + 16));
        x2 = Fold(x2, k4, load(p + 32));
        x3 = Fold(x3, k4, load(p + 48));
        p += 64;
        count -= 64;
    }

    const __m128i k1 = _mm_set_epi64x(kFold1Hi, kFold1Lo);
    __m128i x = Fold(x0, k1, x1);
    x = Fold(x, k1, x2);
    x = Fold(x, k1, x3);
    while (count >= 16) {
        x = Fold(x, k1, load(p));
        p += 16;
        count -= 16;
    }

    alignas(16) unsigned char rest[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(rest), x);
    return SliceBy8(SliceBy8(0, rest, 16), p, count);
}

#endif

using CrcFunction = DWORD (*)(DWORD, const unsigned char*, std::size_t);

CrcFunction Choose() {
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1")) return Clmul;
#endif
    return SliceBy8;
}

const CrcFunction kBest = Choose();

}  // namespace

DWORD Crc32Update(DWORD crc, const void* bytes, std::size_t count) {
    return kBest(crc, static_cast<const unsigned char*>(bytes), count);
}

DWORD Crc32Portable(DWORD crc, const void* bytes, std::size_t count) {
    return SliceBy8(crc, static_cast<const unsigned char*>(bytes), count);
}

bool Crc32Accelerated() { return kBest != SliceBy8; }

void UpdateCrc32(const void* bytes, std::size_t count) {
    CrcRegister = Crc32Update(CrcRegister, bytes, count);
}
