// Whole runs of the program over archives made by the peer archivers: every
// member comes out byte-identical with its modification time, damaged
// members and only they are reported, and a CRC check writes nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "tests/extract/program_run.h"

namespace {

// The source tree: an empty file, a member of exactly 32,768 bytes, members
// larger than 64 KB (one compressible, one not), nested directories and an
// empty one; every time stamp 15 June 2021 10:20:30 local time.
const char* kMakeCorpus = R"PY(
import os, random, time, zipfile
rng = random.Random(5)
words = [''.join(rng.choice('abcdefghij') for _ in range(rng.randint(2, 8))) for _ in range(500)]
def text(n):
    return (' '.join(rng.choice(words) for _ in range(n // 3)).encode() + b'\n')[:n]
files = {
    'empty.txt': b'',
    'exact.bin': text(16384) + rng.randbytes(16384),
    'big.bin': rng.randbytes(70000) + text(150000) + bytes(60000),
    'text.txt': text(50000),
    'sub/nested.txt': text(3000),
    'sub/deeper/tiny.txt': b'x',
}
stamp = time.mktime((2021, 6, 15, 10, 20, 30, 0, 0, -1))
for name, body in files.items():
    os.makedirs(os.path.dirname('src/' + name) or 'src', exist_ok=True)
    with open('src/' + name, 'wb') as f:
        f.write(body)
os.makedirs('src/emptydir', exist_ok=True)
for root, dirs, names in os.walk('src'):
    for n in names + dirs:
        os.utime(os.path.join(root, n), (stamp, stamp))
with zipfile.ZipFile('d/py.zip', 'w') as z:
    for name in sorted(files):
        kind = zipfile.ZIP_STORED if name == 'exact.bin' else zipfile.ZIP_DEFLATED
        z.write('src/' + name, name, compress_type=kind)
    z.write('src/emptydir', 'emptydir/')
)PY";

class Corpus : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        Write("make.py", kMakeCorpus);
        ASSERT_TRUE(Shell("python3 make.py"));
        for (const char* level : {"0", "1", "9"})
            ASSERT_TRUE(Shell(std::string("cd src && zip -q -r -") + level + " ../d/z" + level +
                              ".zip ."));
    }

    time_t MTime(const std::string& relative) const {
        struct stat st {};
        EXPECT_EQ(::stat(Host(relative).c_str(), &st), 0) << relative;
        return st.st_mtime;
    }

    // Flips bytes in the middle of the named members' compressed data.
    void Damage(const std::string& archive, const std::vector<std::string>& names) {
        std::string script = "import zipfile\nz = zipfile.ZipFile('" + archive + "')\nf = open('" +
                             archive + "', 'r+b')\n";
        for (const auto& n : names)
            script += "i = z.getinfo('" + n +
                      "')\nf.seek(i.header_offset + 26)\nhead = f.read(4)\n"
                      "start = i.header_offset + 30 + head[0] + head[1] * 256 + head[2] + head[3] * 256\n"
                      "f.seek(start + i.compress_size // 2)\nb = f.read(1)\n"
                      "f.seek(start + i.compress_size // 2)\nf.write(bytes([b[0] ^ 0x55]))\n";
        Write("damage.py", script);
        ASSERT_TRUE(Shell("python3 damage.py"));
    }
};

TEST_F(Corpus, EveryMemberComesOutIdenticalWithItsTime) {
    const std::vector<std::string> expected = Files("src");
    for (const char* archive : {"z0", "z1", "z9", "py"}) {
        SCOPED_TRACE(archive);
        const Result r = Run(std::string("-g -e -o -d '-pc:\\") + archive + "\\' 'd:\\" + archive + ".zip'");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.find("BAD CRC"), std::string::npos) << r.err;
        const std::string out = std::string("c/") + archive;
        ASSERT_EQ(Files(out), expected);
        for (const auto& f : expected) {
            EXPECT_TRUE(Read(out + "/" + f) == Read("src/" + f)) << f;
            EXPECT_EQ(MTime(out + "/" + f), MTime("src/" + f)) << f;
        }
        EXPECT_TRUE(std::filesystem::is_directory(Host(out + "/emptydir")));
    }
}

TEST_F(Corpus, DamagedMembersAndOnlyTheyAreReported) {
    ASSERT_TRUE(Shell("cp d/z9.zip d/bad.zip"));
    Damage("d/bad.zip", {"big.bin", "sub/nested.txt"});

    // The CRC check of the listing: names with OK or CRC, nothing extracted.
    const Result check = Run("'d:\\bad.zip' '-lc:\\list.txt' -i -e");
    std::istringstream lines(Read("c/list.txt"));
    std::string line;
    int checked = 0;
    while (std::getline(lines, line)) {
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\r');
        line.pop_back();
        const bool damaged = line.rfind("big.bin ", 0) == 0 || line.rfind("sub\\nested.txt ", 0) == 0;
        EXPECT_EQ(line.substr(line.rfind(' ') + 1), damaged ? "CRC" : "OK") << line;
        ++checked;
    }
    EXPECT_GE(checked, 6);
    EXPECT_EQ(Files("c"), std::vector<std::string>{"list.txt"});

    // Extraction: each damaged member reported once, its file kept.
    const Result r = Run("-g -e -o -d '-pc:\\bad\\' 'd:\\bad.zip'");
    std::size_t reports = 0;
    for (std::size_t at = 0; (at = r.err.find("[BAD CRC]", at)) != std::string::npos; ++at) ++reports;
    EXPECT_EQ(reports, 2u) << r.err;
    EXPECT_NE(r.err.find("big.bin"), std::string::npos);
    EXPECT_NE(r.err.find("sub\\nested.txt"), std::string::npos);
    EXPECT_TRUE(Exists("c/bad/big.bin"));
    EXPECT_TRUE(Read("c/bad/text.txt") == Read("src/text.txt"));
    EXPECT_EQ(r.status, 1);
}

// Stored members of an ARJ archive come out as the archiver stored them.
// (Empty files have no data in an ARJ archive and are not listed at all.)
TEST_F(Corpus, StoredArjMembers) {
    ASSERT_TRUE(Shell("cd src && arj a -m0 -y ../d/s.arj text.txt exact.bin big.bin >/dev/null"));
    const Result r = Run("-g -e -o '-pc:\\arj\\' 'd:\\s.arj'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Files("c/arj"), (std::vector<std::string>{"big.bin", "exact.bin", "text.txt"}));
    for (const char* f : {"text.txt", "exact.bin", "big.bin"})
        EXPECT_TRUE(Read(std::string("c/arj/") + f) == Read(std::string("src/") + f)) << f;
}

}  // namespace
