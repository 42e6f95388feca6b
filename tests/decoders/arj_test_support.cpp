/*
 * Gives the ARJ tests their tools: a reader that finds each member's data in a real archive file,
 * a bit writer that builds hand-made compressed streams, and a harness that runs the decoder on a
 * file or byte vector. The harness fills a minimal member header, opens the input through the
 * tracked host handle path, points the shared output sink at a temporary file, and brackets the
 * decode with work buffer allocation and release. Results come back as the output bytes plus the
 * finished CRC taken from the shared register.
 */
#include "tests/decoders/arj_test_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "decoders/arj.h"
#include "extract/dispatch.h"
#include "platform/file_handles.h"
#include "platform/files.h"
#include "state/crc32.h"
#include "state/output_sink.h"
#include "state/settings.h"

namespace {

std::uint32_t Le16(const std::uint8_t* p) { return p[0] | p[1] << 8; }
std::uint32_t Le32(const std::uint8_t* p) {
    // The top byte is shifted as unsigned so that a value of 0x80 or more cannot reach the sign
    // bit of int.
    return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

namespace {

// Opens a host file as a handle of the file calls, whatever drive map the
// process holds at the moment (other tests change it).
HFILE OpenHostFile(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    // Registering the descriptor lets the file calls accept it as a handle; a failed open is
    // reported as HFILE_ERROR.
    if (fd >= 0) dosfs::TrackHandle(fd);
    return fd < 0 ? HFILE_ERROR : fd;
}

}  // namespace

void EnsureDecodeBuffer() {
    static std::vector<unsigned char> buffer(kDecodeBufferSize);
    // A buffer already installed is kept; the static vector lives for the whole process, so the
    // pointer never dangles.
    if (!DecodeBuffer) DecodeBuffer = buffer.data();
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string TempPath(const std::string& stem) {
    const char* dir = std::getenv("TMPDIR");
    // The process id keeps parallel test processes from sharing temporary files.
    return std::string(dir ? dir : "/tmp") + "/brindlemoor_arj_" + std::to_string(getpid()) + "_" + stem;
}

int Shell(std::initializer_list<std::string> parts) {
    std::string command;
    for (const std::string& p : parts) command += p;
    return std::system(command.c_str());
}

bool HaveArj() { return std::system("command -v arj >/dev/null 2>&1") == 0; }

std::uint32_t Crc32Of(const std::vector<std::uint8_t>& bytes) {
    // CRC-32 with the usual inversion before and after; empty input gives 0.
    return Crc32Update(0xFFFFFFFFu, bytes.data(), bytes.size()) ^ 0xFFFFFFFFu;
}

std::vector<ArjEntry> ListArj(const std::string& path) {
    const std::vector<std::uint8_t> file = ReadWholeFile(path);
    std::vector<ArjEntry> entries;
    std::size_t at = 0;
    bool first = true;
    // Headers start with the two marker bytes; a header size of 0 is the end marker and stops the
    // walk.
    while (at + 4 <= file.size() && file[at] == 0x60 && file[at + 1] == 0xEA) {
        const std::uint32_t size = Le16(&file[at + 2]);
        if (size == 0) break;
        const std::uint8_t* h = &file[at + 4];
        const std::uint32_t firstSize = h[0];
        ArjEntry e;
        e.method = h[5];
        e.compressedSize = Le32(h + 12);
        e.uncompressedSize = Le32(h + 16);
        e.crc32 = Le32(h + 20);
        // The name is the NUL-terminated string right after the first part of the basic header,
        // whose length is its first byte.
        e.name = reinterpret_cast<const char*>(h + firstSize);
        // Skips the basic header, its 4-byte CRC, then each extended header (2-byte size, data,
        // 4-byte CRC) up to the zero size, whose 2 bytes the next step passes. With a basic header
        // of 40 and no extensions, a header at 0 gives data at 50.
        std::size_t next = at + 4 + size + 4;
        while (next + 2 <= file.size() && Le16(&file[next]) != 0) next += 2 + Le16(&file[next]) + 4;
        next += 2;
        e.dataOffset = static_cast<std::uint32_t>(next);
        if (first) {
            first = false;  // the archive's main header
        } else {
            entries.push_back(e);
            next += e.compressedSize;
        }
        at = next;
    }
    return entries;
}

ArjDecoded DecodeArjFile(const std::string& path, std::uint32_t offset, std::uint32_t compressedSize,
                         std::uint32_t uncompressedSize, unsigned method, bool checkOnly) {
    EnsureDecodeBuffer();
    MemberHeader member{};
    char name[] = "member";
    member.name = name;
    // Methods are stored offset by 10, as the member tests store them.
    member.method = static_cast<WORD>(10 + method);
    member.compressedSize = compressedSize;
    member.uncompressedSize = uncompressedSize;
    member.fileHandle = OpenHostFile(path, O_RDONLY);
    if (member.fileHandle == HFILE_ERROR) throw std::runtime_error("cannot open " + path);
    _llseek(member.fileHandle, static_cast<LONG>(offset), SEEK_FROM_START);

    const std::string out = TempPath("out");
    HFILE output = 1;
    // In check-only mode no output file is opened and the result has no bytes, only the CRC.
    if (!checkOnly) output = OpenHostFile(out, O_WRONLY | O_CREAT | O_TRUNC);
    CheckOnly = checkOnly ? 1 : 0;
    Sink.outputFile = output;
    if (!AllocateWorkBuffers(&member)) throw std::runtime_error("no work buffers");
    DecodeArjData(member.method, member.fileHandle, member.compressedSize,
                  member.uncompressedSize);
    FreeWorkBuffers();
    CheckOnly = 0;
    _lclose(member.fileHandle);

    ArjDecoded result;
    // The register holds the running CRC before its final inversion.
    result.crc = CrcRegister ^ 0xFFFFFFFFu;
    if (!checkOnly) {
        _lclose(output);
        result.bytes = ReadWholeFile(out);
        std::remove(out.c_str());
    }
    return result;
}

ArjDecoded DecodeArjBytes(const std::vector<std::uint8_t>& data, std::uint32_t uncompressedSize,
                          unsigned method) {
    const std::string path = TempPath("in");
    {
        // Closing the stream in this scope flushes the data before the decoder opens the file.
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    ArjDecoded d = DecodeArjFile(path, 0, static_cast<std::uint32_t>(data.size()), uncompressedSize, method);
    std::remove(path.c_str());
    return d;
}

void BitWriter::Put(std::uint32_t value, unsigned width) {
    // Bits go out most significant first and fill each byte from its top bit, so Put(5, 3) appends
    // 1, 0, 1.
    for (unsigned i = width; i-- > 0;) {
        acc_ = acc_ << 1 | ((value >> i) & 1);
        if (++used_ == 8) {
            bytes_.push_back(static_cast<std::uint8_t>(acc_));
            acc_ = 0;
            used_ = 0;
        }
    }
}

void BitWriter::PutCode(const std::vector<std::uint8_t>& lengths, unsigned symbol) {
    // Builds the canonical code: next[k] is the first code of length k, and a symbol's code adds
    // the number of earlier symbols of the same length. Lengths {2, 1, 2} give symbol 1 the code
    // 0, symbol 0 the code 10 and symbol 2 the code 11. Zero lengths are left out of the counts.
    if (lengths.empty()) return;  // a single-value code takes no bits
    unsigned count[17] = {};
    for (std::uint8_t l : lengths) ++count[l];
    count[0] = 0;
    unsigned next[18] = {};
    for (unsigned k = 1; k <= 16; ++k) next[k + 1] = (next[k] + count[k]) << 1;
    const unsigned len = lengths.at(symbol);
    if (len == 0) throw std::logic_error("symbol has no code");
    unsigned code = next[len];
    for (unsigned s = 0; s < symbol; ++s)
        if (lengths[s] == len) ++code;
    Put(code, len);
}

std::vector<std::uint8_t> BitWriter::Finish() {
    // Zero bits pad the last partial byte.
    if (used_) Put(0, 8 - used_);
    return bytes_;
}

namespace {

void WriteAuxLengths(BitWriter& out, const std::vector<std::uint8_t>& lengths, unsigned single,
                     int special) {
    // An empty list is sent as a count of 0 followed by the single value in 5 bits.
    if (lengths.empty()) {
        out.Put(0, 5);
        out.Put(single, 5);
        return;
    }
    unsigned n = static_cast<unsigned>(lengths.size());
    while (n > 0 && lengths[n - 1] == 0) --n;
    // Trailing zero lengths are dropped, but the count never falls below the special index, so its
    // 2-bit field is always sent.
    if (special >= 0 && n < static_cast<unsigned>(special)) n = static_cast<unsigned>(special);
    out.Put(n, 5);
    for (unsigned i = 0; i < n; ++i) {
        const unsigned c = lengths[i];
        if (c < 7) {
            out.Put(c, 3);
        } else {
            out.Put(7, 3);
            for (unsigned k = 7; k < c; ++k) out.Put(1, 1);
            out.Put(0, 1);
        }
        if (static_cast<int>(i + 1) == special) out.Put(0, 2);  // no extra zero lengths
    }
}

}  // namespace

void WriteArjBlockHeader(BitWriter& out, std::uint16_t symbolCount, const ArjBlock& block) {
    out.Put(symbolCount, 16);
    // Code-length codes carry the 2-bit field after their third entry; position lengths have none.
    WriteAuxLengths(out, block.lengthCodeLengths, block.lengthCodeSingle, 3);
    if (block.symbolLengths.empty()) {
        out.Put(0, 9);
        out.Put(block.symbolSingle, 9);
    } else {
        unsigned n = kArjSymbols;
        while (n > 0 && block.symbolLengths[n - 1] == 0) --n;
        out.Put(n, 9);
        for (unsigned i = 0; i < n; ++i) {
            const unsigned l = block.symbolLengths[i];
            // Each symbol length l is sent as code-length code l + 2 and a zero length as code 0,
            // so this writer never emits codes 1 or 2.
            out.PutCode(block.lengthCodeLengths, l == 0 ? 0 : l + 2);
        }
    }
    WriteAuxLengths(out, block.positionLengths, block.positionSingle, -1);
}

void WriteArjLiteral(BitWriter& out, const ArjBlock& block, std::uint8_t byte) {
    out.PutCode(block.symbolLengths, byte);
}

void WriteArjMatch(BitWriter& out, const ArjBlock& block, unsigned length, unsigned distance) {
    // A match's symbol is its length plus 253, so length 3 is symbol 256.
    out.PutCode(block.symbolLengths, length + 253);
    const unsigned position = distance - 1;
    // The position code is the bit width of distance - 1, followed for codes above 1 by its low
    // bits: distance 200 gives 199, code 8 and 71 in 7 bits.
    const unsigned j = position == 0 ? 0 : static_cast<unsigned>(std::bit_width(position));
    out.PutCode(block.positionLengths, j);
    if (j > 1) out.Put(position - (1u << (j - 1)), j - 1);
}
