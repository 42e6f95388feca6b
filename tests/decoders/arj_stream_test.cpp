// Hand-made ARJ streams: the corners of the formats that archiver output
// rarely reaches, and damaged data, which must end in a clean stop or in
// wrong bytes for the CRC check to catch, never in a crash or endless output.
#include <gtest/gtest.h>

#include "decoders/arj.h"
#include "platform/window.h"
#include "state/output_sink.h"
#include "state/settings.h"
#include "tests/decoders/arj_test_support.h"
#include "tests/support/test_driver.h"

namespace {

// The index of the first difference, or the common size when one is a prefix.
std::size_t FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return i;
}

// A literal (length 0) or a match of `length` bytes at `distance`.
struct Op {
    unsigned length;
    unsigned value;  // the byte of a literal, the distance of a match
};
Op Lit(char c) { return {0, static_cast<unsigned char>(c)}; }
Op Match(unsigned length, unsigned distance) { return {length, distance}; }

std::vector<std::uint8_t> Expand(const std::vector<Op>& ops) {
    std::vector<std::uint8_t> out;
    for (const Op& op : ops) {
        if (op.length == 0) {
            out.push_back(static_cast<std::uint8_t>(op.value));
        } else {
            for (unsigned i = 0; i < op.length; ++i) out.push_back(out[out.size() - op.value]);
        }
    }
    return out;
}


// A complete code over all 19 code-length codes.
std::vector<std::uint8_t> LengthCodes() {
    std::vector<std::uint8_t> l(19);
    for (unsigned i = 0; i < 19; ++i) l[i] = i < 13 ? 4 : 5;
    return l;
}

// A complete code with one code of each length 1 to 15 and two of 16, given
// to the listed values in order: codes beyond every lookup width.
std::vector<std::uint8_t> Chain(unsigned size, const std::vector<unsigned>& values) {
    std::vector<std::uint8_t> l(size);
    for (unsigned i = 0; i < values.size(); ++i) l[values[i]] = static_cast<std::uint8_t>(i < 16 ? i + 1 : 16);
    return l;
}

// An ordinary block: every symbol and position code available.
ArjBlock FlatBlock() {
    ArjBlock b;
    b.lengthCodeLengths = LengthCodes();
    b.symbolLengths.assign(kArjSymbols, 9);
    b.symbolLengths[0] = b.symbolLengths[1] = 8;  // 2/256 + 508/512 = 1
    b.positionLengths.assign(kArjPositionCodes, 5);
    b.positionLengths[0] = b.positionLengths[1] = 4;  // 2/16 + 15/32 < 1: incomplete, accepted
    return b;
}

void WriteOps(BitWriter& w, const ArjBlock& b, const std::vector<Op>& ops) {
    for (const Op& op : ops) {
        if (op.length == 0)
            WriteArjLiteral(w, b, static_cast<std::uint8_t>(op.value));
        else
            WriteArjMatch(w, b, op.length, op.value);
    }
}

std::vector<std::uint8_t> OneBlock(const ArjBlock& b, const std::vector<Op>& ops) {
    BitWriter w;
    WriteArjBlockHeader(w, static_cast<std::uint16_t>(ops.size()), b);
    WriteOps(w, b, ops);
    return w.Finish();
}

TEST(ArjStreamTest, CodesOfEveryLengthUpToSixteenBits) {
    ArjBlock b;
    b.lengthCodeLengths = LengthCodes();
    // Literals and match lengths spread over the depths 1 to 16; position
    // code lengths of 7 and more are sent with their unary continuation.
    b.symbolLengths = Chain(kArjSymbols, {'e', 509, 't', 'a', 257, 'o', 256, 'i', 300, 'n', 's', 'h', 'r',
                                          258, 'd', 'l', 400});
    b.positionLengths = Chain(kArjPositionCodes, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});

    std::vector<Op> ops = {Lit('e'), Lit('t'), Lit('a'), Match(3, 1), Lit('o'), Match(4, 3)};
    for (char c : std::string("ishrdlneatoooo")) ops.push_back(Lit(c));
    ops.push_back(Match(256, 2));
    ops.push_back(Match(47, 200));    // position code 8
    ops.push_back(Match(147, 300));   // position code 9
    ops.push_back(Match(5, 1));       // distance 1: the previous byte
    for (unsigned i = 0; i < 110; ++i) ops.push_back(Match(256, 2 + i % 50));
    ops.push_back(Match(147, 1000));  // position code 10
    ops.push_back(Match(3, 9000));    // position code 14
    ops.push_back(Match(5, 26624));   // the whole dictionary: position code 15
    ops.push_back(Lit('l'));
    const std::vector<std::uint8_t> expected = Expand(ops);
    ASSERT_GT(expected.size(), 26624u + 5);

    const ArjDecoded d = DecodeArjBytes(OneBlock(b, ops), static_cast<std::uint32_t>(expected.size()), 1);
    EXPECT_EQ(FirstDifference(d.bytes, expected), expected.size());
    EXPECT_EQ(d.bytes.size(), expected.size());
    EXPECT_EQ(d.crc, Crc32Of(expected));
}

TEST(ArjStreamTest, SingleValueCodesAndBlockChanges) {
    // Block 1: one symbol; every code description is a single value, so the
    // symbol takes no bits.  Block 2: three matches of 3 at distance 1, the
    // symbol and the position both single values.  Block 3: an ordinary
    // block again, to show the tables are rebuilt.
    BitWriter w;
    ArjBlock one;
    one.symbolSingle = 'x';
    WriteArjBlockHeader(w, 1, one);
    ArjBlock two;
    two.symbolSingle = 256;
    two.positionSingle = 0;
    WriteArjBlockHeader(w, 3, two);
    const ArjBlock flat = FlatBlock();
    WriteArjBlockHeader(w, 2, flat);
    WriteOps(w, flat, {Lit('y'), Match(7, 2)});
    const ArjDecoded d = DecodeArjBytes(w.Finish(), 18, 1);
    EXPECT_EQ(std::string(d.bytes.begin(), d.bytes.end()), "xxxxxxxxxxyxyxyxyx");
}

TEST(ArjStreamTest, BlockCountZeroMeans65536Symbols) {
    BitWriter w;
    ArjBlock a;
    a.symbolSingle = 'a';
    WriteArjBlockHeader(w, 0, a);
    ArjBlock b;
    b.symbolSingle = 'b';
    WriteArjBlockHeader(w, 1, b);
    const ArjDecoded d = DecodeArjBytes(w.Finish(), 65537, 1);
    std::vector<std::uint8_t> expected(65536, 'a');
    expected.push_back('b');
    EXPECT_EQ(FirstDifference(d.bytes, expected), expected.size());
    EXPECT_EQ(d.bytes.size(), expected.size());
}

TEST(ArjStreamTest, EmptyMemberDecodesNothing) {
    for (unsigned method : {1u, 4u}) {
        const ArjDecoded d = DecodeArjBytes({0x12, 0x34}, 0, method);
        EXPECT_TRUE(d.bytes.empty());
        EXPECT_EQ(d.crc, 0u);  // the register was never touched
    }
}

// Method 4 streams.
class FastWriter {
public:
    void Literal(std::uint8_t b) {
        w.Put(0, 1);
        w.Put(b, 8);
    }
    void Match(unsigned length, unsigned distance) {
        PutPrefixed(length - 2, 0, 7);
        PutPrefixed(distance - 1, 9, 4);
    }
    std::vector<std::uint8_t> Finish() { return w.Finish(); }
    BitWriter w;

private:
    // A unary prefix of up to `maxOnes` 1s (closed by a 0 below the maximum)
    // and then base + ones bits; value offsets 2^base * (2^ones - 1).
    void PutPrefixed(unsigned v, unsigned base, unsigned maxOnes) {
        unsigned ones = 0;
        while (ones < maxOnes && v >= (1u << base) * ((1u << (ones + 1)) - 1)) ++ones;
        for (unsigned i = 0; i < ones; ++i) w.Put(1, 1);
        if (ones < maxOnes) w.Put(0, 1);
        w.Put(v - (1u << base) * ((1u << ones) - 1), base + ones);
    }
};

TEST(ArjStreamTest, MethodFourCodesOfEveryWidth) {
    FastWriter f;
    std::vector<Op> ops;
    for (char c : std::string("method four")) ops.push_back(Lit(c));
    ops.push_back(Match(256, 1));  // seven 1s, no closing 0: length 129 to 256
    ops.push_back(Match(129, 3));
    ops.push_back(Match(3, 11));   // the shortest
    ops.push_back(Match(10, 7));
    for (unsigned i = 0; i < 80; ++i) ops.push_back(Match(200, 5 + i));
    ops.push_back(Match(17, 600));    // one 1
    ops.push_back(Match(33, 2000));   // two 1s
    ops.push_back(Match(65, 5000));   // three 1s
    ops.push_back(Match(99, 15872));  // four 1s, no closing 0: the farthest
    ops.push_back(Lit('!'));
    for (const Op& op : ops) {
        if (op.length == 0)
            f.Literal(static_cast<std::uint8_t>(op.value));
        else
            f.Match(op.length, op.value);
    }
    const std::vector<std::uint8_t> expected = Expand(ops);
    const ArjDecoded d = DecodeArjBytes(f.Finish(), static_cast<std::uint32_t>(expected.size()), 4);
    EXPECT_EQ(FirstDifference(d.bytes, expected), expected.size());
    EXPECT_EQ(d.bytes.size(), expected.size());
}

// The decoders count one yield step per literal or match in the counter they
// share with the driver: a yield when it reaches the factor, none at 0.
// Counts the messages that yields take from the queue.
int g_delivered = 0;
BOOL CountingDialog(HWND, UINT message, WPARAM, LPARAM) {
    if (message == WM_USER) ++g_delivered;
    return message == WM_INITDIALOG || message == WM_USER;
}

TEST(ArjStreamTest, OneYieldStepPerSymbol) {
    test_driver::Reset();
    HWND counter = CreateDialog(ProgramInstance, "#3003", nullptr, CountingDialog);
    ASSERT_NE(counter, nullptr);

    // Ten steps with each method; for methods 1 to 3 across a block change.
    FastWriter f;
    for (int i = 0; i < 10; ++i) f.Literal('s');
    BitWriter w;
    ArjBlock four, six;
    four.symbolSingle = 's';
    six.symbolSingle = 't';
    WriteArjBlockHeader(w, 4, four);
    WriteArjBlockHeader(w, 6, six);
    const std::vector<std::uint8_t> tenSteps[2] = {f.Finish(), w.Finish()};
    const unsigned methods[2] = {4, 1};

    struct Case {
        std::uint16_t factor, counterBefore, counterAfter;
        int yields;
    } cases[] = {{3, 0, 1, 3}, {0, 5, 5, 0},    {3, 7, 0, 4}, {1, 0, 0, 10},
                 {100, 20, 30, 0}, {4, 2, 0, 3}, {5, 0, 0, 2}};
    const std::uint16_t saved = g_settings.MultitaskingFactor;
    for (int m = 0; m < 2; ++m) {
        for (const Case& c : cases) {
            g_settings.MultitaskingFactor = c.factor;
            YieldCounter = c.counterBefore;
            for (int i = 0; i < 20; ++i) PostMessage(counter, WM_USER, 0, 0);
            g_delivered = 0;
            const ArjDecoded d = DecodeArjBytes(tenSteps[m], 10, methods[m]);
            EXPECT_EQ(d.bytes.size(), 10u);
            const std::string where = "method " + std::to_string(methods[m]) + ", factor " +
                                      std::to_string(c.factor) + ", from " + std::to_string(c.counterBefore);
            EXPECT_EQ(YieldCounter, c.counterAfter) << where;
            EXPECT_EQ(g_delivered, c.yields) << where;
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            }
        }
    }
    // A damaged second block header ends decoding at the fifth step, which
    // still counts: with a yield every 3 steps, one yield and a counter of 2.
    BitWriter damaged;
    WriteArjBlockHeader(damaged, 4, four);
    damaged.Put(5, 16);
    damaged.Put(0, 5);
    damaged.Put(0, 5);
    damaged.Put(0, 9);
    damaged.Put(511, 9);  // a single symbol beyond the alphabet
    g_settings.MultitaskingFactor = 3;
    YieldCounter = 0;
    for (int i = 0; i < 20; ++i) PostMessage(counter, WM_USER, 0, 0);
    g_delivered = 0;
    EXPECT_EQ(DecodeArjBytes(damaged.Finish(), 10, 1).bytes.size(), 4u);
    EXPECT_EQ(YieldCounter, 2);
    EXPECT_EQ(g_delivered, 1);

    g_settings.MultitaskingFactor = saved;
    YieldCounter = 0;
    test_driver::Reset();
}

// Damaged data.  Each stream must stop cleanly well before the limit the
// header claims; none may touch memory outside its buffers (the sanitizer
// build checks that).
struct DamagedCase {
    const char* what;
    unsigned method;
    std::vector<std::uint8_t> (*make)();
};

std::vector<std::uint8_t> Oversubscribed() {
    BitWriter w;
    ArjBlock b = FlatBlock();
    b.symbolLengths.assign(kArjSymbols, 0);
    b.symbolLengths['a'] = b.symbolLengths['b'] = b.symbolLengths['c'] = 1;
    WriteArjBlockHeader(w, 5, b);
    return w.Finish();
}

std::vector<std::uint8_t> TooManySymbolLengths() {
    BitWriter w;
    w.Put(5, 16);
    w.Put(0, 5);  // code-length codes: single value 3, a length of 1
    w.Put(3, 5);
    w.Put(511, 9);  // more lengths than symbols
    for (int i = 0; i < 600; ++i) w.Put(0, 1);
    return w.Finish();
}

std::vector<std::uint8_t> SingleSymbolOutOfRange() {
    BitWriter w;
    w.Put(5, 16);
    w.Put(0, 5);
    w.Put(0, 5);
    w.Put(0, 9);
    w.Put(511, 9);
    return w.Finish();
}

std::vector<std::uint8_t> SinglePositionOutOfRange() {
    BitWriter w;
    ArjBlock b;
    b.symbolSingle = 300;
    b.positionSingle = 31;
    WriteArjBlockHeader(w, 5, b);
    return w.Finish();
}

std::vector<std::uint8_t> TooManyAuxLengths() {
    BitWriter w;
    w.Put(5, 16);
    w.Put(31, 5);
    for (int i = 0; i < 40; ++i) w.Put(2, 3);
    return w.Finish();
}

std::vector<std::uint8_t> CodeLengthBeyondSixteen() {
    BitWriter w;
    w.Put(5, 16);
    w.Put(4, 5);
    w.Put(7, 3);
    w.Put(0xFFFF, 16);  // a unary run that never ends
    w.Put(0xFFFF, 16);
    return w.Finish();
}

std::vector<std::uint8_t> ZeroRunPastTheSymbols() {
    BitWriter w;
    w.Put(5, 16);
    w.Put(0, 5);
    w.Put(2, 5);  // every code-length code is 2: a run of 20 + 9 bits zeros
    w.Put(500, 9);
    w.Put(100, 9);  // 120 zeros
    w.Put(511, 9);  // 531 more: past the 510 symbols
    w.Put(511, 9);
    return w.Finish();
}

std::vector<std::uint8_t> MatchBeforeTheFirstByte() {
    return OneBlock(FlatBlock(), {Lit('a'), Match(10, 5), Lit('b')});
}

std::vector<std::uint8_t> UnusedCodeSlot() {
    ArjBlock b = FlatBlock();
    b.symbolLengths.assign(kArjSymbols, 0);
    b.symbolLengths['a'] = 1;  // '0' is 'a', '1' reaches no symbol
    BitWriter w;
    WriteArjBlockHeader(w, 100, b);
    w.Put(0, 1);
    w.Put(0, 1);
    w.Put(1, 1);
    return w.Finish();
}

std::vector<std::uint8_t> TruncatedStream() {
    std::vector<Op> ops;
    for (int i = 0; i < 300; ++i) ops.push_back(Lit(static_cast<char>('a' + i % 26)));
    std::vector<std::uint8_t> s = OneBlock(FlatBlock(), ops);
    s.resize(s.size() / 2);
    return s;
}

std::vector<std::uint8_t> Nothing() { return {}; }

std::vector<std::uint8_t> FastMatchBeforeTheFirstByte() {
    FastWriter f;
    f.Literal('a');
    f.Match(20, 2);
    return f.Finish();
}

std::vector<std::uint8_t> FastTruncated() {
    FastWriter f;
    for (int i = 0; i < 100; ++i) f.Literal('q');
    return f.Finish();
}

class ArjDamagedTest : public testing::TestWithParam<DamagedCase> {};

TEST_P(ArjDamagedTest, StopsCleanly) {
    const DamagedCase& c = GetParam();
    constexpr std::uint32_t kClaimed = 50'000'000;
    const ArjDecoded d = DecodeArjBytes(c.make(), kClaimed, c.method);
    EXPECT_LT(d.bytes.size(), 200'000u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArjDamagedTest,
    testing::Values(DamagedCase{"oversubscribed", 1, Oversubscribed},
                    DamagedCase{"too_many_symbol_lengths", 1, TooManySymbolLengths},
                    DamagedCase{"single_symbol_out_of_range", 1, SingleSymbolOutOfRange},
                    DamagedCase{"single_position_out_of_range", 2, SinglePositionOutOfRange},
                    DamagedCase{"too_many_aux_lengths", 3, TooManyAuxLengths},
                    DamagedCase{"code_length_beyond_16", 1, CodeLengthBeyondSixteen},
                    DamagedCase{"zero_run_past_the_symbols", 1, ZeroRunPastTheSymbols},
                    DamagedCase{"match_before_first_byte", 1, MatchBeforeTheFirstByte},
                    DamagedCase{"unused_code_slot", 1, UnusedCodeSlot},
                    DamagedCase{"truncated", 1, TruncatedStream},
                    DamagedCase{"empty_data", 1, Nothing},
                    DamagedCase{"fast_match_before_first_byte", 4, FastMatchBeforeTheFirstByte},
                    DamagedCase{"fast_truncated", 4, FastTruncated},
                    DamagedCase{"fast_empty_data", 4, Nothing}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.what); });

}  // namespace
