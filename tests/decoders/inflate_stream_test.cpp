// The Deflate decoder on hand-made streams: results 0/1/2 on each kind of
// damage, what reaches the output file on each path, and a differential
// check of random LZ77 streams against a plain simulation.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "tests/decoders/inflate_harness.h"
#include "tests/decoders/inflate_lz77.h"

using namespace inflate_test;

namespace {

// The string's bytes without its terminating zero.
Bytes Text(const char* s) { return Bytes(s, s + std::strlen(s)); }

// Each byte becomes one literal command.
std::vector<Lz77Command> Literals(const Bytes& b) {
    std::vector<Lz77Command> c;
    for (auto x : b) c.push_back({0, 0, x});
    return c;
}

// A literal/length code over the given (symbol, length) pairs, 286 values long.
HuffmanCode LitLen(std::initializer_list<std::pair<unsigned, unsigned>> pairs, unsigned size = 286) {
    // Symbols not listed get length 0, meaning no codeword; a size of 257 lets the header send
    // HLIT 0.
    std::vector<std::uint8_t> l(size);
    for (auto [s, len] : pairs) l[s] = static_cast<std::uint8_t>(len);
    return MakeCode(l);
}

// Thirteen 4-bit and six 5-bit codewords: 13/16 + 6/32 = 1, a complete code-length code.
std::vector<std::uint8_t> CompleteCodeLengthCode() {
    std::vector<std::uint8_t> cl(19);
    for (unsigned s = 0; s < 19; ++s) cl[s] = s < 13 ? 4 : 5;
    return cl;
}

// One hand-made stream: how to build it, the result RunInflate must give, and the exact bytes that
// must reach the output file.
struct StreamCase {
    const char* name;
    std::function<Bytes()> build;
    int result;
    Bytes written;
};

// A single final dynamic block that ends with end of block.
Bytes DynamicStream(const HuffmanCode& litLen, const HuffmanCode& distance, const std::vector<Lz77Command>& cmds) {
    DeflateWriter w;
    WriteDynamicHeader(w, true, litLen, distance);
    WriteCommands(w, cmds, litLen, distance);
    return w.Finish();
}

Bytes FixedStream(const std::vector<Lz77Command>& cmds, bool last = true) {
    DeflateWriter w;
    WriteFixedHeader(w, last);
    WriteCommands(w, cmds, FixedLitLenCode(), FixedDistanceCode());
    return w.Finish();
}

const std::vector<StreamCase>& Cases() {
    static const std::vector<StreamCase> cases = {
        {"empty stored block writes nothing", [] { return Bytes{0x01, 0x00, 0x00, 0xFF, 0xFF}; }, 0, {}},
        {"stored blocks", [] {
             DeflateWriter w;
             WriteStoredBlock(w, false, Text("hello "));
             WriteFixedHeader(w, false);
             WriteCommands(w, Literals(Text("big ")), FixedLitLenCode(), FixedDistanceCode());
             WriteStoredBlock(w, true, Text("world"));
             return w.Finish();
         }, 0, Text("hello big world")},
        {"stored length and complement disagree", [] {
             DeflateWriter w;
             WriteStoredBlock(w, false, Text("kept in the window"));
             Bytes b = w.Finish();
             // A final stored block with LEN 3 but NLEN 0xFEFC instead of 0xFFFC; the 18 bytes of
             // the first block are never written, since the case expects nothing in the file.
             b.insert(b.end(), {0x01, 0x03, 0x00, 0xFC, 0xFE, 'a', 'b', 'c'});
             return b;
         }, 1, {}},
        {"block type 3", [] { return Bytes{0x07}; }, 2, {}},
        {"287 literal/length codes", [] {
             DeflateWriter w;
             // HLIT 30 claims 287 literal/length codes.
             WriteRawDynamicHeader(w, true, 30, 0, CompleteCodeLengthCode(), {});
             return w.Finish();
         }, 1, {}},
        {"31 distance codes", [] {
             DeflateWriter w;
             // HDIST 30 claims 31 distance codes.
             WriteRawDynamicHeader(w, true, 0, 30, CompleteCodeLengthCode(), {});
             return w.Finish();
         }, 1, {}},
        {"repeat code first repeats length 0; literals only, no distance code", [] {
             // 'A' 1 bit, 'B' and end of block 2 bits; every distance length 0.
             DeflateWriter w;
             // HLIT 0 and HDIST 0 make 258 lengths: 16 with extra 3 gives 6 zeros, 18/48 gives 59,
             // then 'A' (65) is 1, 'B' is 2, 18/127 gives 138 and 18/40 gives 51, reaching 256
             // which is 2, and the one distance length is 0.
             WriteRawDynamicHeader(w, true, 0, 0, CompleteCodeLengthCode(),
                                   {{16, 3}, {18, 48}, {1}, {2}, {18, 127}, {18, 40}, {2}, {0}});
             const HuffmanCode lit = LitLen({{'A', 1}, {'B', 2}, {256, 2}}, 257);
             WriteCommands(w, Literals(Text("ABBA")), lit, MakeCode({0}));
             return w.Finish();
         }, 0, Text("ABBA")},
        {"repeat runs past the last length", [] {
             DeflateWriter w;
             // Two runs of 138 zeros make 276 lengths where only 258 exist.
             WriteRawDynamicHeader(w, true, 0, 0, CompleteCodeLengthCode(), {{18, 127}, {18, 127}});
             return w.Finish();
         }, 1, {}},
        {"repeat may run from literal/length into distance lengths", [] {
             // Literal 255 and end of block 1 bit each, two distance codes
             // of 1 bit; one repeat gives lengths 256, 257 and 258.
             DeflateWriter w;
             // HDIST 1 makes 259 lengths: 138 and 117 zeros, then 1 for symbol 255, and 16 with
             // extra 0 repeats that 1 three times.
             WriteRawDynamicHeader(w, true, 0, 1, CompleteCodeLengthCode(), {{18, 127}, {18, 106}, {1}, {16, 0}});
             const HuffmanCode lit = LitLen({{255, 1}, {256, 1}}, 257);
             WriteCommands(w, Literals(Bytes{255, 255}), lit, MakeCode({1, 1}));
             return w.Finish();
         }, 0, Bytes{255, 255}},
        {"incomplete literal/length code", [] {
             // 1/2 + 1/4 leaves a quarter of the codewords unused.
             return DynamicStream(LitLen({{'A', 1}, {256, 2}}), MakeCode({1}), Literals(Text("A")));
         }, 1, {}},
        {"incomplete distance code", [] {
             // The literal/length code is complete; the distance code uses only 1/2 + 1/4.
             return DynamicStream(LitLen({{'A', 1}, {256, 2}, {257, 2}}), MakeCode({1, 2}), Literals(Text("A")));
         }, 1, {}},
        {"single codes of length 1 are accepted", [] {
             // Literal/length: only end of block.  Then 'A' and a match of 3 at distance 1.
             DeflateWriter w;
             // A block with nothing but end of block and a one-codeword distance code, both of
             // length 1.
             const HuffmanCode eob = LitLen({{256, 1}});
             WriteDynamicHeader(w, false, eob, MakeCode({1}));
             WriteCommands(w, {}, eob, MakeCode({1}));
             const HuffmanCode lit = LitLen({{'A', 1}, {256, 2}, {257, 2}});
             WriteDynamicHeader(w, true, lit, MakeCode({1}));
             WriteCommands(w, {{0, 0, 'A'}, {3, 1, 0}}, lit, MakeCode({1}));
             return w.Finish();
         }, 0, Text("AAAA")},
        {"over-subscribed literal/length code", [] {
             // Three 1-bit codewords sum to 3/2.
             return DynamicStream(LitLen({{'A', 1}, {'B', 1}, {256, 1}}), MakeCode({1}), {});
         }, 2, {}},
        {"over-subscribed distance code", [] {
             return DynamicStream(LitLen({{'A', 1}, {256, 1}}), MakeCode({1, 1, 1}), {});
         }, 2, {}},
        {"over-subscribed code-length code", [] {
             DeflateWriter w;
             // Nineteen 1-bit codewords.
             std::vector<std::uint8_t> cl(19, 1);
             WriteRawDynamicHeader(w, true, 0, 0, cl, {});
             return w.Finish();
         }, 2, {}},
        {"incomplete code-length code", [] {
             DeflateWriter w;
             // Two 2-bit codewords fill only half the code.
             std::vector<std::uint8_t> cl(19, 0);
             cl[0] = 2;
             cl[18] = 2;
             WriteRawDynamicHeader(w, true, 0, 0, cl, {});
             return w.Finish();
         }, 1, {}},
        {"unused codeword of a one-codeword code-length code", [] {
             DeflateWriter w;
             std::vector<std::uint8_t> cl(19, 0);
             cl[18] = 1;  // codeword 0; codeword 1 belongs to no symbol
             WriteRawDynamicHeader(w, true, 0, 0, cl, {{18, 0}});
             // After 18 with extra 0 (11 zeros), the unused codeword 1 is sent.
             w.Bits(1, 1);
             return w.Finish();
         }, 1, {}},
        {"fixed code 286 is invalid", [] {
             DeflateWriter w;
             WriteFixedHeader(w, true);
             WriteCommands(w, Literals(Text("ok")), FixedLitLenCode(), FixedDistanceCode(), false);
             const HuffmanCode fixed = FixedLitLenCode();
             // Fixed symbols 286 and 287 have 8-bit codewords but stand for nothing.
             w.Code(fixed.codes[286], 8);
             return w.Finish();
         }, 1, {}},
        {"fixed code 287 is invalid", [] {
             DeflateWriter w;
             WriteFixedHeader(w, true);
             w.Code(FixedLitLenCode().codes[287], 8);
             return w.Finish();
         }, 1, {}},
        {"fixed distance code 30 is invalid", [] {
             DeflateWriter w;
             WriteFixedHeader(w, true);
             WriteCommands(w, Literals(Text("abc")), FixedLitLenCode(), FixedDistanceCode(), false);
             // Length symbol 257 (length 3, no extra bits), then codeword 30, which in the 5-bit
             // fixed distance code is symbol 30.
             w.Code(FixedLitLenCode().codes[257], 7);
             w.Code(30, 5);
             return w.Finish();
         }, 1, {}},
        {"length code with no distance code", [] {
             DeflateWriter w;
             const HuffmanCode lit = LitLen({{'A', 1}, {256, 2}, {257, 2}});
             // The only distance length is 0, so the block has no distance codes.
             WriteDynamicHeader(w, true, lit, MakeCode({0}));
             WriteCommands(w, Literals(Text("A")), lit, MakeCode({0}), false);
             w.Code(lit.codes[257], 2);
             // The length symbol is followed by bits that cannot start any distance code.
             w.Bits(0, 8);
             return w.Finish();
         }, 1, {}},
        {"distance before the first byte", [] { return FixedStream({{0, 0, 'a'}, {3, 2, 0}}); }, 1, {}},
        {"match as the first thing", [] { return FixedStream({{3, 1, 0}}); }, 1, {}},
        {"distance 1 repeats the last byte", [] { return FixedStream({{0, 0, 'z'}, {258, 1, 0}, {5, 1, 0}}); },
         0, Bytes(264, 'z')},
        {"empty fixed blocks repeated past the end never end", [] { return Bytes{0x02}; }, 1, {}},
        {"stored block cut short", [] {
             DeflateWriter w;
             WriteStoredBlock(w, true, Bytes(100, 'q'));
             Bytes b = w.Finish();
             // Keeps the 1-byte header, the 4 bytes of LEN and NLEN and 55 of the 100 data bytes.
             b.resize(60);
             return b;
         }, 1, {}},
        {"no data at all", [] { return Bytes{}; }, 1, {}},
    };
    return cases;
}

TEST(InflateStream, HandMadeStreams) {
    // Large buffers (fast path) and a 3-byte InputBuffer (careful path).
    for (DWORD capacity : {65534u, 3u}) {
        for (const StreamCase& c : Cases()) {
            SCOPED_TRACE(std::string(c.name) + ", input capacity " + std::to_string(capacity));
            const InflateRun run = RunInflate(c.build(), {65534, capacity, 100, false});
            EXPECT_EQ(run.result, c.result);
            EXPECT_EQ(run.written, c.written);
            if (c.result == 0) {
                EXPECT_EQ(run.crc, Crc32Of(c.written));
            }
        }
    }
}

TEST(InflateStream, EmptyMemberMakesNoFlush) {
    // BFINAL set, fixed type, and the 7 zero bits of end of block; the CRC of no bytes is 0 after
    // the final inversion.
    const InflateRun run = RunInflate({0x03, 0x00}, {4096, 512, 0, false});  // empty fixed block
    EXPECT_EQ(run.result, 0);
    EXPECT_TRUE(run.written.empty());
    EXPECT_EQ(run.sinkFlushes, 0);
    EXPECT_EQ(run.crc, 0u);
}

TEST(InflateStream, RandomStreamsMatchSimulation) {
    // Large buffers, small input and output buffers, and a 5-byte input; the percent base is set
    // to the true size below.
    const InflateSetup setups[] = {{65534, 65534, 0, false}, {3000, 1000, 0, false}, {65534, 5, 0, false}};
    for (std::uint64_t seed : {1ull, 2ull, 3ull, 0xDEADBEEFull}) {
        const RandomStream s = MakeRandomStream(seed, 400000);
        for (InflateSetup setup : setups) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " output " + std::to_string(setup.outputSize) +
                         " input " + std::to_string(setup.inputCapacity));
            setup.uncompressedSize = static_cast<DWORD>(s.expected.size());
            const InflateRun run = RunInflate(s.compressed, setup);
            // An ASSERT failure ends the whole test, skipping the remaining seeds and setups.
            ASSERT_EQ(run.result, 0);
            ASSERT_EQ(run.written.size(), s.expected.size());
            EXPECT_TRUE(run.written == s.expected);
            EXPECT_EQ(run.crc, Crc32Of(s.expected));
        }
    }
}

// On an error, only the OutputBuffer fills completed before it reach the
// file: window flushes happen at each 32768 bytes, and a 1000-byte
// OutputBuffer is written each time it is full.
TEST(InflateStream, ErrorKeepsOnlyCompletedBufferFills) {
    std::vector<Lz77Command> cmds{{0, 0, 'x'}};
    // 1 + 155 * 258 = 39991 bytes of 'x', more than one window.
    for (int i = 0; i < 155; ++i) cmds.push_back({258, 1, 0});  // 39991 bytes
    DeflateWriter w;
    WriteFixedHeader(w, false);
    WriteCommands(w, cmds, FixedLitLenCode(), FixedDistanceCode());
    // BFINAL 1 and block type 3 in the same three bits.
    w.Bits(7, 3);  // then a last block of type 3
    const Bytes stream = w.Finish();
    for (DWORD outputSize : {1000u, 65534u, 32768u}) {
        SCOPED_TRACE(outputSize);
        const InflateRun run = RunInflate(stream, {outputSize, 65534, 40000, false});
        EXPECT_EQ(run.result, 2);
        // The 32768-byte window flush fills an output buffer of 1000 32 times (32000 bytes) and
        // one of 32768 once; a 65534-byte buffer is never full, so nothing reaches the file.
        const std::size_t expected = outputSize > 32768 ? 0 : 32768 / outputSize * outputSize;
        EXPECT_EQ(run.written, Bytes(expected, 'x'));
    }
}

TEST(InflateStream, OutputOfExactlyOneWindow) {
    std::vector<Lz77Command> cmds{{0, 0, 'w'}};
    unsigned n = 1;
    while (n < 32768) {
        // 'w' then 127 matches of 258 reach 32767, leaving a single literal to reach exactly
        // 32768.
        const unsigned len = 32768 - n < 258 ? 32768 - n : 258;
        if (len < 3) {
            cmds.push_back({0, 0, 'w'});
            ++n;
            continue;
        }
        cmds.push_back({len, 1, 0});
        n += len;
    }
    const InflateRun run = RunInflate(FixedStream(cmds), {1000, 65534, 32768, false});
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.written, Bytes(32768, 'w'));
}

// Matches of every length ending exactly at the window's end, each followed
// by literals: the window must be handed over right there, whichever path
// (fast loop or careful path) made the match.
TEST(InflateStream, MatchesEndingAtTheWindowsEnd) {
    for (unsigned last : {3u, 4u, 100u, 255u, 256u, 257u, 258u}) {
        std::vector<Lz77Command> cmds;
        for (unsigned i = 0; i < 64; ++i) cmds.push_back({0, 0, static_cast<std::uint8_t>('a' + i % 26)});
        unsigned n = 64;
        while (n < 32768 - last) {
            const unsigned gap = 32768 - last - n;
            // Whole 258-byte matches while a gap of at least 3 stays behind, then halves, then
            // literals, so the gap before the final match is exactly `last`.
            const unsigned len = gap >= 258 + 3 ? 258 : gap >= 6 ? gap / 2 : gap;
            if (len < 3) {
                cmds.push_back({0, 0, 'x'});
                ++n;
                continue;
            }
            // Distance 63 stays within the 64 leading literals.
            cmds.push_back({len, 63, 0});
            n += len;
        }
        cmds.push_back({last, 50, 0});
        // Then literals (so the fast loop still has input to run on) and
        // matches reaching back across the end, into another window.
        for (unsigned i = 0; i < 300; ++i) cmds.push_back({0, 0, static_cast<std::uint8_t>(i * 7)});
        // Distances 1000 to 1159 reach back past the window's end.
        for (unsigned i = 0; i < 160; ++i) cmds.push_back({258, 1000 + i, 0});
        const Bytes expected = Simulate(cmds);
        for (DWORD capacity : {65534u, 3u}) {
            SCOPED_TRACE("last match " + std::to_string(last) + ", input capacity " + std::to_string(capacity));
            const InflateRun run = RunInflate(FixedStream(cmds), {65534, capacity, 0, false});
            EXPECT_EQ(run.result, 0);
            EXPECT_TRUE(run.written == expected);
        }
    }
}

// Two literals and then a longest match, starting at every position of the
// window's last stretch after a match: each round of the fast loop that
// begins near its limit must still keep every load and store inside the
// window (the harness fences off the bytes after it).
TEST(InflateStream, LiteralsThenLongestMatchNearTheWindowsEnd) {
    // Starts from 32468 to 32510, so the 260 bytes of the round end between 32728 and 32770,
    // around the window's end.
    for (unsigned start = 32768 - 300; start <= 32768 - 258; ++start) {
        std::vector<Lz77Command> cmds;
        for (unsigned i = 0; i < 64; ++i) cmds.push_back({0, 0, static_cast<std::uint8_t>('A' + i % 26)});
        unsigned n = 64;
        while (n < start) {
            const unsigned gap = start - n;
            // A gap under 6 is filled with literals, never a match shorter than 3.
            const unsigned len = gap >= 258 + 3 ? 258 : gap >= 6 ? gap / 2 : 0;
            if (len == 0) {
                cmds.push_back({0, 0, 'x'});
                ++n;
                continue;
            }
            cmds.push_back({len, 61, 0});
            n += len;
        }
        if (cmds.back().length == 0) cmds.push_back({3, 61, 0});  // the round starts after a match
        cmds.push_back({0, 0, 'y'});
        cmds.push_back({0, 0, 'z'});
        cmds.push_back({258, 40, 0});
        for (unsigned i = 0; i < 200; ++i) cmds.push_back({0, 0, static_cast<std::uint8_t>(i * 5)});
        const Bytes expected = Simulate(cmds);
        SCOPED_TRACE("round starting at " + std::to_string(start));
        const InflateRun run = RunInflate(FixedStream(cmds), {65534, 65534, 0, false});
        EXPECT_EQ(run.result, 0);
        EXPECT_TRUE(run.written == expected);
    }
}

// Whatever a damaged stream holds, decoding ends; truncations of a good
// stream at every length never succeed.
TEST(InflateStream, TruncatedStreamsEnd) {
    const RandomStream s = MakeRandomStream(7, 60000);
    // The step grows as 1 + cut / 64, covering short cuts densely and long ones sparsely; cut 0 is
    // an empty stream.
    for (std::size_t cut = 0; cut < s.compressed.size(); cut += 1 + cut / 64) {
        Bytes part(s.compressed.begin(), s.compressed.begin() + static_cast<long>(cut));
        // Check-only, with the true size as the percent base.
        const InflateRun run = RunInflate(part, {65534, 4096, 60000, true});
        EXPECT_NE(run.result, 0) << "cut at " << cut;
    }
}

// A member decoded aside on a second thread and then handed to the sink
// reaches the file, the CRC and the user's progress reports exactly as
// decoding it in its turn does; only sound streams of the size the header
// claims are kept.
TEST(InflateAside, AgreesWithDecodingInTurn) {
    for (const StreamCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Bytes stream = c.build();
        const InflateRun inTurn = RunInflate(stream, {65534, 65534, 100, false});
        const InflateRun aside =
            RunInflate(stream, {65534, 65534, 100, false, true, static_cast<DWORD>(inTurn.written.size())});
        EXPECT_EQ(aside.result, inTurn.result == 0 ? 0 : kAsideUnsound);
        if (aside.result == 0) {
            EXPECT_EQ(aside.written, inTurn.written);
            EXPECT_EQ(aside.crc, inTurn.crc);
            EXPECT_EQ(aside.reports, inTurn.reports);
        }
    }
    for (std::uint64_t seed : {1ull, 2ull, 3ull}) {
        const RandomStream s = MakeRandomStream(seed, 150000);
        const auto size = static_cast<DWORD>(s.expected.size());
        for (DWORD outputSize : {65534u, 32768u, 3000u, 1000u}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " output " + std::to_string(outputSize));
            const InflateRun inTurn = RunInflate(s.compressed, {outputSize, 65534, size, false});
            const InflateRun aside = RunInflate(s.compressed, {outputSize, 65534, size, false, true, size});
            ASSERT_EQ(aside.result, 0);
            EXPECT_TRUE(aside.written == inTurn.written);
            EXPECT_EQ(aside.crc, inTurn.crc);
            EXPECT_EQ(aside.reports, inTurn.reports);
            EXPECT_EQ(aside.sinkFlushes, inTurn.sinkFlushes);
        }
        // A claimed size one off either way, or 0, is refused even for a sound stream.
        for (DWORD claimed : {size - 1, size + 1, 0u}) {
            EXPECT_EQ(RunInflate(s.compressed, {65534, 65534, size, false, true, claimed}).result, kAsideUnsound)
                << "claimed " << claimed;
        }
    }
    const RandomStream s = MakeRandomStream(7, 60000);
    const auto size = static_cast<DWORD>(s.expected.size());
    // Every cut of the stream is refused when decoded aside; the step grows as 1 + cut / 16.
    for (std::size_t cut = 0; cut < s.compressed.size(); cut += 1 + cut / 16) {
        const Bytes part(s.compressed.begin(), s.compressed.begin() + static_cast<long>(cut));
        EXPECT_EQ(RunInflate(part, {65534, 65534, size, false, true, size}).result, kAsideUnsound) << "cut at " << cut;
    }
}

}  // namespace
