// A run over many deflated members, where the members after the current one
// are decoded ahead: what reaches the files and the user is what decoding
// each member in its turn gives, also for the members among them that are
// damaged, lie about their size, are too large to decode ahead, or are not
// written at all.
#include <gtest/gtest.h>

#include "tests/extract/program_run.h"

namespace {

class DecodeAheadRun : public ProgramRun {
protected:
    // Text of some variety, so that every member gets a dynamic block.
    static std::string Content(int i, std::size_t size) {
        std::string s;
        for (unsigned x = static_cast<unsigned>(i) * 7919u + 1u; s.size() < size;) {
            x = x * 1103515245u + 12345u;
            s.append("word").append(std::to_string((x >> 16) % 97)).push_back((x >> 8) % 5 == 0 ? '\n' : ' ');
        }
        s.resize(size);
        return s;
    }
    static std::string Name(int i) {
        std::string name = "m";
        name += std::to_string(10 + i);
        name += ".txt";
        return name;
    }
};

TEST_F(DecodeAheadRun, EveryMemberAsDecodedInItsTurn) {
    constexpr int kMembers = 16;
    for (int i = 0; i < kMembers; ++i) Write("src/" + Name(i), Content(i, i == 9 ? 300000 : 3000 + 900 * i));
    ASSERT_TRUE(Shell("cd src && zip -q -9 ../d/many.zip m*.txt"));
    // Member 4's data damaged in its middle; member 7's headers claim 100
    // bytes fewer than it holds.
    ASSERT_TRUE(Shell("python3 - d/many.zip <<'PY'\n"
                      "import struct, sys, zipfile\n"
                      "path = sys.argv[1]\n"
                      "infos = zipfile.ZipFile(path).infolist()\n"
                      "data = bytearray(open(path, 'rb').read())\n"
                      "def start(info):\n"
                      "    n, e = struct.unpack('<HH', data[info.header_offset + 26:info.header_offset + 30])\n"
                      "    return info.header_offset + 30 + n + e\n"
                      "bad = infos[4]\n"
                      "data[start(bad) + bad.compress_size // 2] ^= 0x55\n"
                      "lying = infos[7]\n"
                      "size = struct.pack('<I', lying.file_size - 100)\n"
                      "data[lying.header_offset + 22:lying.header_offset + 26] = size\n"
                      "for pos in range(len(data) - 46):\n"
                      "    if data[pos:pos + 4] == b'PK\\x01\\x02' and data[pos + 46:pos + 46 + len(lying.filename)] == lying.filename.encode():\n"
                      "        data[pos + 24:pos + 28] = size\n"
                      "open(path, 'wb').write(data)\n"
                      "PY"));
    // Member 2 exists already and is kept.
    std::filesystem::create_directories(Host("c/out"));
    Write("c/out/" + Name(2), "keep me");

    const Result r = Run("-g -e '-pc:\\out\\' 'd:\\many.zip'", "n\n");
    EXPECT_EQ(r.status, 1) << r.err;
    for (int i = 0; i < kMembers; ++i) {
        SCOPED_TRACE(Name(i));
        if (i == 2) {
            EXPECT_EQ(Read("c/out/" + Name(i)), "keep me");
        } else if (i == 4) {
            EXPECT_NE(r.err.find("Wrong CRC value for file:  " + Name(i)), std::string::npos) << r.err;
        } else {
            EXPECT_TRUE(Read("c/out/" + Name(i)) == Content(i, i == 9 ? 300000 : 3000 + 900 * i));
        }
        // Each member's status line once, in the archive's order.
        const std::size_t at = r.err.find("Inflating " + Name(i));
        EXPECT_NE(at, std::string::npos) << r.err;
        if (i > 0) {
            EXPECT_LT(r.err.find("Inflating " + Name(i - 1)), at);
        }
    }
}

}  // namespace
