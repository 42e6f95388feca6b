// Round trips through the Deflate encoders of peer archivers: every deflated
// member they write must decode to the original bytes with the right CRC,
// whatever the sizes of InputBuffer and OutputBuffer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "tests/decoders/inflate_harness.h"

namespace fs = std::filesystem;

using namespace inflate_test;

namespace {

// Reads a little-endian 32-bit value at byte `at`. The top byte is widened to uint32 before its
// shift so that a byte of 0x80 or more does not shift into the sign bit of an int. There is no
// bounds check, so at + 3 must lie inside b.
std::uint32_t Le32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}
// Little-endian 16-bit read at byte `at`, with no bounds check; at + 1 must lie inside b.
unsigned Le16(const Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

// One member as its central directory record lists it, with the compressed bytes copied out of the
// archive.
struct ZipEntry {
    std::string name;
    unsigned method;
    DWORD crc;
    Bytes data;  // the member's compressed bytes
    DWORD uncompressedSize;
};

// Members of a ZIP file by its central directory (so data descriptors do not matter).
std::vector<ZipEntry> ReadZip(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    Bytes z((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<ZipEntry> entries;
    // An end-of-central-directory record without a comment is 22 bytes long, so a shorter file
    // yields no members.
    if (z.size() < 22) return entries;
    // The scan goes backwards from the last offset where the record can start, so an archive
    // comment after it is stepped over.
    std::size_t eocd = z.size() - 22;
    while (eocd > 0 && Le32(z, eocd) != 0x06054b50) --eocd;
    // In the end record, the central directory's offset is at +16 and its total entry count is at
    // +10.
    std::size_t at = Le32(z, eocd + 16);
    const unsigned count = Le16(z, eocd + 10);
    // Besides the count, the loop stops at the first record that lacks the central header
    // signature.
    for (unsigned i = 0; i < count && Le32(z, at) == 0x02014b50; ++i) {
        ZipEntry e;
        // Central header fields: method at 10, CRC at 16, sizes at 20 and 24, name, extra and
        // comment lengths at 28, 30 and 32, local header offset at 42, and the name at 46.
        e.method = Le16(z, at + 10);
        e.crc = Le32(z, at + 16);
        const DWORD csize = Le32(z, at + 20);
        e.uncompressedSize = Le32(z, at + 24);
        const unsigned nameLen = Le16(z, at + 28), extraLen = Le16(z, at + 30), commentLen = Le16(z, at + 32);
        const std::size_t local = Le32(z, at + 42);
        e.name.assign(reinterpret_cast<const char*>(&z[at + 46]), nameLen);
        // Data follows the 30-byte local header and that header's own name and extra fields, whose
        // lengths at 26 and 28 are read from the local header because they may differ from the
        // central ones.
        const std::size_t data = local + 30 + Le16(z, local + 26) + Le16(z, local + 28);
        e.data.assign(z.begin() + static_cast<long>(data), z.begin() + static_cast<long>(data + csize));
        entries.push_back(std::move(e));
        // The next record follows this one's name, extra field and comment.
        at += 46 + nameLen + extraLen + commentLen;
    }
    return entries;
}

// Deterministic inputs covering the shapes that stress a decoder.
std::map<std::string, Bytes> MakeInputs() {
    std::map<std::string, Bytes> in;
    // A fixed-seed xorshift generator makes the inputs identical on every run.
    std::uint64_t x = 0x9E3779B97F4A7C15ull;
    auto next = [&] {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x;
    };
    static const char* words[] = {"the ",   "archive ", "member ",  "window ", "of ",    "and ",
                                  "bytes ", "deflate ", "header\n", "crc ",    "moor ",  "brindle ",
                                  "a ",     "is ",      "to ",      "32768 ",  "block\n", "dist "};
    // Appends random words until there are at least n bytes, then cuts to exactly n, possibly
    // mid-word.
    auto text = [&](std::size_t n) {
        Bytes b;
        while (b.size() < n) {
            const char* w = words[next() % (sizeof words / sizeof *words)];
            b.insert(b.end(), w, w + std::strlen(w));
        }
        b.resize(n);
        return b;
    };
    in["empty"] = {};
    in["one_byte"] = {'x'};
    // 32768 and 32769 bytes sit on either side of the Deflate window size.
    in["text_32768"] = text(32768);
    in["text_32769"] = text(32769);
    in["text_300k"] = text(300000);
    Bytes random(200000);
    // The top 8 bits of each step give near-incompressible bytes.
    for (auto& c : random) c = static_cast<std::uint8_t>(next() >> 56);
    in["random_200k"] = random;
    in["zeros_1m"] = Bytes(1 << 20, 0);
    Bytes periods;
    // Periods 1 to 12, each over 20000 bytes, give matches at small distances that overlap their
    // own output.
    for (unsigned period = 1; period <= 12; ++period)
        for (unsigned i = 0; i < 20000; ++i) periods.push_back(static_cast<std::uint8_t>('a' + i % period));
    in["short_periods"] = periods;
    // Random blocks repeated at long distances, up to the full 32768.
    Bytes far;
    Bytes chunk(4000);
    for (auto& c : chunk) c = static_cast<std::uint8_t>(next() >> 56);
    for (unsigned i = 0; i < 40; ++i) {
        far.insert(far.end(), chunk.begin(), chunk.end());
        // Each chunk plus its filler is 32768 - (i % 3) bytes, so the chunk recurs at distances
        // 32768, 32767 and 32766.
        Bytes filler(28768 - (i % 3));
        // Taking only the top 4 bits limits the filler to 16 byte values.
        for (auto& c : filler) c = static_cast<std::uint8_t>(next() >> 60);
        far.insert(far.end(), filler.begin(), filler.end());
    }
    in["far_repeats"] = far;
    // Mostly compressible with bursts of noise: a mix of block types.
    Bytes mixed = text(150000);
    // Noise overwrites 9000 bytes at 20000, 57000, 94000 and 131000.
    for (std::size_t i = 20000; i < mixed.size(); i += 37000)
        for (std::size_t j = 0; j < 9000 && i + j < mixed.size(); ++j) mixed[i + j] = static_cast<std::uint8_t>(next());
    in["mixed"] = mixed;
    return in;
}

bool Have(const char* tool) {
    // `command -v` exits with 0 only when the tool is found.
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

class InflateCorpus : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // If a tool is missing, built_ stays false, dir_ stays empty and every test skips.
        if (!Have("zip") || !Have("7zz") || !Have("python3")) return;
        dir_ = fs::temp_directory_path() / ("inflate-corpus-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "in");
        inputs_ = MakeInputs();
        // Each input becomes a file named by its key, which is how member names map back to
        // inputs_.
        for (auto& [name, data] : inputs_) {
            std::ofstream f(dir_ / "in" / name, std::ios::binary);
            f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        }
        const std::string d = dir_.string();
        // Seven archives, each holding all ten inputs: zip and 7zz at levels 1 and 9, and Python's
        // zipfile at levels 1, 6 and 9.
        const std::string cmd =
            "cd " + d + "/in && zip -q -1 ../zip1.zip * && zip -q -9 ../zip9.zip * && "
            "7zz a -bso0 -bsp0 -tzip -mx=1 ../7z1.zip * && 7zz a -bso0 -bsp0 -tzip -mx=9 ../7z9.zip * && "
            "python3 -c \"import zipfile,os,sys\n"
            "for lvl in (1,6,9):\n"
            "  with zipfile.ZipFile('../py%d.zip'%lvl,'w',zipfile.ZIP_DEFLATED,compresslevel=lvl) as z:\n"
            "    [z.write(n) for n in sorted(os.listdir('.'))]\"";
        // The commands are joined by &&, so any failure leaves built_ false.
        built_ = std::system(cmd.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        // dir_ is empty when the set-up returned early, so nothing is removed then.
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    static fs::path dir_;
    static std::map<std::string, Bytes> inputs_;
    static bool built_;
};

fs::path InflateCorpus::dir_;
std::map<std::string, Bytes> InflateCorpus::inputs_;
bool InflateCorpus::built_ = false;

TEST_F(InflateCorpus, EveryPeerMemberDecodesExactly) {
    if (!built_) GTEST_SKIP() << "zip, 7zz or python3 missing";
    // Buffer sizes: the largest, an OutputBuffer smaller than the window
    // with a small InputBuffer, and tiny input pieces that keep the decoder
    // on its careful path across refills.
    const InflateSetup setups[] = {{65534, 65534, 0, false}, {4096, 512, 0, false}, {1000, 7, 0, false}};
    int deflated = 0;
    for (const char* archive : {"zip1.zip", "zip9.zip", "7z1.zip", "7z9.zip", "py1.zip", "py6.zip", "py9.zip"}) {
        for (const ZipEntry& e : ReadZip(dir_ / archive)) {
            // Only Deflate (method 8) members are checked; members stored by an archiver are
            // skipped.
            if (e.method != 8) {
                continue;
            }
            ++deflated;
            // at() throws for a name that is not an input, which fails the test.
            const Bytes& original = inputs_.at(e.name);
            for (InflateSetup setup : setups) {
                if (setup.inputCapacity < 64 && e.data.size() > 100000) {
                    continue;  // the careful path is slow by design; small members cover it
                }
                setup.uncompressedSize = e.uncompressedSize;
                SCOPED_TRACE(std::string(archive) + ":" + e.name + " output " + std::to_string(setup.outputSize) +
                             " input " + std::to_string(setup.inputCapacity));
                const InflateRun run = RunInflate(e.data, setup);
                ASSERT_EQ(run.result, 0);
                ASSERT_EQ(run.written.size(), original.size());
                ASSERT_TRUE(run.written == original);
                EXPECT_EQ(run.crc, e.crc);
                // One report per percent at most, and 100 once all is out.
                if (!original.empty()) {
                    EXPECT_EQ(run.sinkFlushes, 100);
                }
            }
        }
    }
    // Seven archives of ten members make at most 70, so a few stored members are tolerated but
    // widespread storing fails.
    EXPECT_GE(deflated, 60);
}

TEST_F(InflateCorpus, CheckOnlyComputesCrcWithoutWriting) {
    if (!built_) GTEST_SKIP() << "zip, 7zz or python3 missing";
    for (const ZipEntry& e : ReadZip(dir_ / "zip9.zip")) {
        if (e.method != 8) {
            continue;
        }
        SCOPED_TRACE(e.name);
        // Fields in order: output size, input capacity, uncompressed size and check-only.
        const InflateRun run = RunInflate(e.data, {65534, 65534, e.uncompressedSize, true});
        EXPECT_EQ(run.result, 0);
        EXPECT_TRUE(run.written.empty());
        EXPECT_EQ(run.crc, e.crc);
    }
}

}  // namespace
