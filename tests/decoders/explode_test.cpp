#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <random>

#include "decoders/explode.h"
#include "state/output_sink.h"
#include "state/settings.h"
#include "tests/decoders/legacy_harness.h"
#include "tests/tools/bit_writer.h"
#include "tests/tools/implode_encoder.h"
#include "tests/tools/zip_writer.h"

using namespace legacy;

namespace {

StreamResult Explode(const Bytes& compressed, std::uint16_t flags, std::uint32_t size,
                     std::uint32_t combiningSize = 0, std::uint32_t inputCapacity = 65534,
                     bool checkOnly = false) {
    StreamSetup setup;
    setup.flags = flags;
    setup.uncompressedSize = size;
    setup.combiningSize = combiningSize;
    setup.inputCapacity = inputCapacity;
    setup.checkOnly = checkOnly;
    return RunLegacyStream(LegacyMethod::Explode, compressed, setup);
}

TEST(Explode, FixtureMembersDecodeWithTheirCrc) {
    for (const char* file : {"imploding-4Kdict-2trees.zip", "imploding-8Kdict-3trees.zip"}) {
        const Bytes zip = ReadFileBytes(std::string(FIXTURES_DIR "/") + file);
        const auto entries = ReadZipEntries(zip);
        ASSERT_EQ(entries.size(), 1u) << file;
        const auto& e = entries[0];
        SCOPED_TRACE(e.name);
        ASSERT_EQ(e.method, 6);
        const Bytes data(zip.begin() + e.dataOffset, zip.begin() + e.dataOffset + e.compressedSize);
        for (std::uint32_t combining : {0u, 65535u}) {
            const auto r = Explode(data, e.flags, e.uncompressedSize, combining);
            EXPECT_EQ(r.written.size(), e.uncompressedSize);
            EXPECT_EQ(r.crc, e.crc32);
            EXPECT_EQ(ZipCrc32(r.written.data(), r.written.size()), e.crc32);
        }
    }
}

struct Variant {
    const char* name;
    ImplodeOptions options;
};

std::vector<Variant> Variants() {
    std::vector<Variant> v;
    for (bool large : {false, true})
        for (bool literals : {false, true}) {
            ImplodeOptions o;
            o.largeDictionary = large;
            o.literalTree = literals;
            v.push_back({large ? (literals ? "8K, 3 trees" : "8K, 2 trees")
                               : (literals ? "4K, 3 trees" : "4K, 2 trees"),
                         o});
        }
    return v;
}

Bytes LongRuns() {
    // Long repeats for the length escape (63 + extra byte), and matches that
    // reach as far back as the dictionary allows.
    Bytes out = SampleBinary(9000, 5);
    const Bytes copy(out.begin(), out.begin() + 400);
    out.insert(out.end(), copy.begin(), copy.end());
    out.insert(out.end(), 5000, 'z');
    out.insert(out.end(), out.begin() + 100, out.begin() + 1100);
    return out;
}

Bytes ZeroLed() {
    Bytes out(3000, 0);
    const Bytes text = SampleText(20000, 9);
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

// Streams of the test encoder in all four variants, over inputs meant to
// reach the length escape, the dictionary's far end and the bytes before
// the first one, decoded with and without a combining buffer and with an
// input buffer small enough to split every read.
TEST(Explode, EncoderStreamsRoundTrip) {
    const std::pair<const char*, Bytes> inputs[] = {
        {"text", SampleText(200000)},
        {"binary", SampleBinary(150000)},
        {"long runs", LongRuns()},
        {"zeros first", ZeroLed()},
        {"one byte", Bytes{'q'}},
    };
    for (const auto& v : Variants()) {
        for (const auto& [name, data] : inputs) {
            SCOPED_TRACE(std::string(v.name) + ", " + name);
            ImplodeOptions o = v.options;
            o.zeroHistory = true;
            const Bytes packed = Implode(data.data(), data.size(), o);
            const auto size = static_cast<std::uint32_t>(data.size());
            for (auto [combining, capacity] : {std::pair{0u, 65534u}, {65535u, 5u}, {20000u, 511u}}) {
                const auto r = Explode(packed, ImplodeFlags(o), size, combining, capacity);
                ASSERT_EQ(r.written.size(), data.size()) << combining << "/" << capacity;
                EXPECT_TRUE(r.written == data);
                EXPECT_EQ(r.crc, ZipCrc32(data.data(), data.size()));
            }
        }
    }
    const Bytes runs = LongRuns();
    Implode(runs.data(), runs.size());
    EXPECT_GT(LastImplodeStats().lengthEscapes, 10u);
    EXPECT_GE(LastImplodeStats().longestDistance, 8000u);
    ImplodeOptions zero;
    zero.zeroHistory = true;
    const Bytes zeros = ZeroLed();
    Implode(zeros.data(), zeros.size(), zero);
    EXPECT_GT(LastImplodeStats().preStartMatches, 0u);
}

TEST(Explode, EncoderStreamsPassPeerArchivers) {
    const bool unzip = HaveTool("unzip"), sevenZip = HaveTool("7zz");
    if (!unzip && !sevenZip) GTEST_SKIP() << "no peer archiver installed";
    std::vector<ZipMemberData> members;
    for (const auto& v : Variants()) {
        ImplodeOptions o = v.options;
        o.zeroHistory = true;
        const std::string tag = std::to_string(members.size());
        members.push_back(ImplodedMember("text" + tag, SampleText(100000), o));
        members.push_back(ImplodedMember("runs" + tag, LongRuns(), o));
        members.push_back(ImplodedMember("zeros" + tag, ZeroLed(), o));
    }
    const std::string dir = MakeTempDir(), path = dir + "/imploded.zip";
    WriteFileBytes(path, BuildZip(members));
    if (unzip) {
        EXPECT_EQ(std::system(("unzip -tqq " + path).c_str()), 0);
    }
    if (sevenZip) {
        EXPECT_EQ(std::system(("7zz t " + path + " >/dev/null").c_str()), 0);
    }
    std::system(("rm -rf " + dir).c_str());
}

// Decoding ends at the header's size, whatever bits remain; a shorter size
// cuts the output at the first symbol that reaches it.
TEST(Explode, StopsAtTheUncompressedSize) {
    const Bytes data = SampleText(50000, 4);
    ImplodeOptions o;
    Bytes packed = Implode(data.data(), data.size(), o);
    packed.insert(packed.end(), 300, 0x55);
    auto r = Explode(packed, ImplodeFlags(o), 50000, 65535);
    EXPECT_TRUE(r.written == data);
    r = Explode(packed, ImplodeFlags(o), 20000);
    ASSERT_GE(r.written.size(), 20000u);
    EXPECT_LT(r.written.size(), 20000u + 321u);
    EXPECT_TRUE(std::equal(r.written.begin(), r.written.end(), data.begin()));
}

// Output that ends exactly at a multiple of the 8192-byte buffer while the
// combining buffer still holds earlier buffers: all of them reach the file.
TEST(Explode, CombinedBuffersAreWrittenAtTheEnd) {
    const Bytes data = SampleBinary(8192 * 5, 8);
    ImplodeOptions o;
    const Bytes packed = Implode(data.data(), data.size(), o);
    for (std::uint32_t combining : {65535u, 8192u * 3, 20000u}) {
        const auto r = Explode(packed, ImplodeFlags(o), static_cast<std::uint32_t>(data.size()), combining);
        EXPECT_TRUE(r.written == data) << combining;
    }
}

TEST(Explode, CheckOnlyWritesNothing) {
    const Bytes data = SampleText(30000, 2);
    ImplodeOptions o;
    const Bytes packed = Implode(data.data(), data.size(), o);
    const auto r = Explode(packed, ImplodeFlags(o), 30000, 65535, 65534, true);
    EXPECT_FALSE(r.outputFileExists);
    EXPECT_EQ(r.crc, ZipCrc32(data.data(), data.size()));
}

// A hand-made two-tree stream: length and distance trees of 64 values with
// lengths 6 each (a complete code), then literals and matches.
Bytes TwoTreeStream(const std::function<void(BitWriter&)>& symbols) {
    BitWriter w;
    for (int tree = 0; tree < 2; ++tree) {
        w.Put(3, 8);  // four description bytes
        for (int k = 0; k < 4; ++k) w.Put(5 | 15 << 4, 8);  // 16 values of length 6
    }
    symbols(w);
    return w.Take();
}
// With all lengths equal the sorted order is by value and value v (of 64)
// has the code 63 - v, sent from its top bit.
void PutEqualLengthValue(BitWriter& w, unsigned value) { w.PutMsbFirst(63 - value, 6); }

TEST(Explode, HandMadeMatches) {
    // 4 KB dictionary, two trees: minimum match 2, 6 low distance bits.
    auto literal = [](BitWriter& w, unsigned b) { w.Put(1, 1); w.Put(b, 8); };
    auto match = [](BitWriter& w, unsigned distance, unsigned lengthValue, int extra = -1) {
        w.Put(0, 1);
        w.Put(distance & 63, 6);
        PutEqualLengthValue(w, distance >> 6);
        PutEqualLengthValue(w, lengthValue);
        if (extra >= 0) w.Put(static_cast<unsigned>(extra), 8);
    };
    struct Case {
        const char* name;
        Bytes stream;
        std::string expected;
    };
    const Case cases[] = {
        {"run of one byte", TwoTreeStream([&](BitWriter& w) { literal(w, 'a'); match(w, 0, 3); }),
         "aaaaaa"},
        {"overlapping copy", TwoTreeStream([&](BitWriter& w) {
             literal(w, 'a'); literal(w, 'b'); match(w, 1, 2); }), "ababab"},
        {"source before the first byte", TwoTreeStream([&](BitWriter& w) {
             literal(w, 'a'); match(w, 2, 2); }), std::string("a\0\0a\0", 5)},
        {"length escape", TwoTreeStream([&](BitWriter& w) {
             literal(w, 'x'); match(w, 0, 63, 200); }), std::string(1 + 2 + 63 + 200, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = Explode(c.stream, 0, static_cast<std::uint32_t>(c.expected.size()));
        EXPECT_EQ(std::string(r.written.begin(), r.written.end()), c.expected);
    }
}

// Tree descriptions that are no usable code end the member cleanly: nothing
// is decoded and the CRC comparison reports it.
TEST(Explode, InvalidTreesDecodeNothing) {
    auto tree = [](std::vector<std::pair<unsigned, unsigned>> runs) {
        // Each run: (bit length, value count), counts up to 16.
        return [runs](BitWriter& w) {
            w.Put(static_cast<unsigned>(runs.size() - 1), 8);
            for (auto [length, count] : runs) w.Put((length - 1) | (count - 1) << 4, 8);
        };
    };
    auto good = tree({{6, 16}, {6, 16}, {6, 16}, {6, 16}});
    struct Case {
        const char* name;
        std::function<void(BitWriter&)> lengthTree;
    };
    const Case cases[] = {
        {"too many values", tree({{6, 16}, {6, 16}, {6, 16}, {6, 16}, {6, 1}})},
        {"too few values", tree({{6, 16}, {6, 16}, {6, 16}, {6, 15}})},
        {"incomplete code", tree({{6, 16}, {6, 16}, {6, 16}, {7, 16}})},
        {"over-subscribed code", tree({{1, 3}, {6, 16}, {6, 16}, {6, 16}, {6, 13}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BitWriter w;
        c.lengthTree(w);
        good(w);
        for (int i = 0; i < 100; ++i) w.Put(0xA5, 8);
        const auto r = Explode(w.Take(), 0, 1000);
        EXPECT_EQ(r.produced, 0u);
        EXPECT_TRUE(r.written.empty());
    }
}

TEST(Explode, RandomDataStaysBounded) {
    std::mt19937 rng(17);
    const Bytes text = SampleText(30000, 3);
    ImplodeOptions o;
    const Bytes good = Implode(text.data(), text.size(), o);
    for (int round = 0; round < 200; ++round) {
        Bytes data;
        if (round % 2) {
            data.resize(1 + rng() % 3000);
            for (auto& b : data) b = static_cast<std::uint8_t>(rng());
        } else {
            data = good;
            for (int k = 0; k < 8; ++k) data[rng() % data.size()] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
        }
        const std::uint16_t flags = static_cast<std::uint16_t>(round & 6);
        const auto r = Explode(data, flags, 40000, round % 3 ? 0 : 65535);
        // The size bounds the output but for the last symbol's overshoot.
        EXPECT_LE(r.written.size(), 40000u + 321u);
    }
}

// Abort found set at the first step stops decoding at once: nothing is
// written, not even the closing write.
TEST(Explode, AbortStopsWithoutWriting) {
    const Bytes data = SampleText(30000, 2);
    ImplodeOptions o;
    const Bytes packed = Implode(data.data(), data.size(), o);
    StreamSetup setup;
    setup.flags = ImplodeFlags(o);
    setup.uncompressedSize = 30000;
    setup.abortRequested = true;
    const auto r = RunLegacyStream(LegacyMethod::Explode, packed, setup);
    EXPECT_EQ(r.produced, 0u);
    EXPECT_TRUE(r.written.empty());
}

}  // namespace
