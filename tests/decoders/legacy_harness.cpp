/*
 * Runs one Unshrink or Explode stream the way a member driver would, and collects what it
 * produced. RunLegacyStream writes the compressed bytes into a fresh temporary directory and maps
 * drive t: to it through ScratchDrive. It then fills the member header, the input and sink globals
 * and DecodeBuffer, runs the chosen decoding loop, and gathers the CRC, the byte count and the
 * output file before it resets the run state and removes everything. The other functions support
 * the tests: ZIP local header parsing, whole-file reads and writes, temporary directories, seeded
 * sample data and a PATH lookup.
 */
#include "tests/decoders/legacy_harness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include "decoders/bit_reader.h"
#include "decoders/explode.h"
#include "decoders/unshrink.h"
#include "extract/zip_member.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "state/member_input.h"
#include "state/output_sink.h"
#include "state/program_state.h"
#include "state/settings.h"

namespace legacy {

namespace {

void EnsureDecodeBuffer() {
    // The static block is allocated once and reused by every call, so DecodeBuffer stays valid for
    // the rest of the process.
    static std::vector<unsigned char> block(kDecodeBufferSize);
    DecodeBuffer = block.data();
}

// Little-endian read with no bounds check, so the caller must make sure at + 3 is inside b. The
// last byte is widened before the 24-bit shift so that a top byte of 0x80 or more does not shift
// into the sign of an int. For example, bytes 50 4b 03 04 give 0x04034b50.
std::uint32_t Le32(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t Le16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// Maps drive t: to a host directory for the life of the object, so the
// file calls reach it whatever drive map the environment sets.
class ScratchDrive {
public:
    explicit ScratchDrive(const std::string& host) {
        // The earlier value is remembered so the destructor can put it back, and a variable that
        // was never set is unset again rather than left empty.
        if (const char* v = std::getenv("BRINDLEMOOR_DRIVES")) saved_ = v, hadSaved_ = true;
        ::setenv("BRINDLEMOOR_DRIVES", ("t=" + host).c_str(), 1);
        DosResetDrives();
    }
    ~ScratchDrive() {
        if (hadSaved_) ::setenv("BRINDLEMOOR_DRIVES", saved_.c_str(), 1);
        else ::unsetenv("BRINDLEMOOR_DRIVES");
        DosResetDrives();
    }

private:
    std::string saved_;
    bool hadSaved_ = false;
};

}  // namespace

// The order matters: the header, input and sink are set before BeginMemberDecode and
// ResetBitReader. AbortRequested is cleared first and only set from setup after those calls, so
// only the decoding loop sees the request.
StreamResult RunLegacyStream(LegacyMethod method, const Bytes& compressed, const StreamSetup& setup) {
    EnsureDecodeBuffer();
    const std::string dir = MakeTempDir();
    const std::string inPath = dir + "/member.bin", outPath = dir + "/out.bin";
    WriteFileBytes(inPath, compressed);
    ScratchDrive drive(dir);

    MemberHeader member{};
    member.flags = setup.flags;
    // These are the ZIP method numbers, 6 for imploded and 1 for shrunk.
    member.method = method == LegacyMethod::Explode ? 6 : 1;
    member.compressedSize = static_cast<std::uint32_t>(compressed.size());
    member.uncompressedSize = setup.uncompressedSize;
    TakeHeader(member);

    std::uint32_t outputSize = setup.outputSize;
    // Explode defaults to 8192 bytes, and Unshrink defaults to the uncompressed size clamped to
    // 1..65534. For example, a size of 0 gives 1, 100 gives 100 and 400000 gives 65534.
    if (outputSize == 0)
        outputSize = method == LegacyMethod::Explode
                         ? 8192
                         : std::max<std::uint32_t>(1, std::min<std::uint32_t>(setup.uncompressedSize, 65534));
    std::vector<unsigned char> input(setup.inputCapacity), output(outputSize), combining(setup.combiningSize);
    MemberInput.InputBuffer = input.data();
    MemberInput.capacity = setup.inputCapacity;
    // The member is opened through the t: mapping, not by its host path.
    MemberInput.archive = _lopen("t:\\member.bin", READ);
    Sink.OutputBuffer = output.data();
    Sink.outputSize = outputSize;
    Sink.CombiningBuffer = setup.combiningSize ? combining.data() : nullptr;
    Sink.combiningSize = setup.combiningSize;
    Sink.combiningPosition = Sink.CombiningBuffer;
    Sink.percentBase = setup.uncompressedSize;
    CheckOnly = setup.checkOnly ? 1 : 0;
    // In check-only mode no output file is created and the handle is set to 1, which is why the
    // close below is skipped.
    Sink.outputFile = setup.checkOnly ? 1 : _lcreat("t:\\out.bin", 0);
    AbortRequested = 0;
    YieldCounter = 0;

    BeginMemberDecode();
    ResetBitReader();
    AbortRequested = setup.abortRequested ? 1 : 0;
    if (method == LegacyMethod::Explode) ExplodeStream();
    else UnshrinkStream();

    StreamResult r{};
    // The register is kept inverted, so this final XOR yields the usual CRC-32.
    r.crc = CrcRegister ^ 0xFFFFFFFFu;
    // pending counts bytes the sink still holds that have not reached the file.
    r.produced = Sink.flushed + Sink.pending;
    // Both handles are closed before the output file is read back.
    _lclose(MemberInput.archive);
    if (!setup.checkOnly) _lclose(Sink.outputFile);
    r.outputFileExists = access(outPath.c_str(), F_OK) == 0;
    if (r.outputFileExists) r.written = ReadFileBytes(outPath);
    // ResetRunState runs before the files are removed. rmdir succeeds only because both files have
    // already been deleted.
    ResetRunState();
    std::remove(inPath.c_str());
    std::remove(outPath.c_str());
    rmdir(dir.c_str());
    return r;
}

std::vector<ZipEntry> ReadZipEntries(const Bytes& zip) {
    std::vector<ZipEntry> entries;
    std::size_t at = 0;
    // The walk stops at the first offset that lacks the local header signature, such as the
    // central directory, or when fewer than the 30 header bytes remain.
    while (at + 30 <= zip.size() && Le32(zip, at) == 0x04034b50) {
        ZipEntry e;
        e.flags = Le16(zip, at + 6);
        e.method = Le16(zip, at + 8);
        e.crc32 = Le32(zip, at + 14);
        e.compressedSize = Le32(zip, at + 18);
        e.uncompressedSize = Le32(zip, at + 22);
        const std::uint16_t nameLength = Le16(zip, at + 26), extraLength = Le16(zip, at + 28);
        e.name.assign(zip.begin() + static_cast<long>(at) + 30,
                      zip.begin() + static_cast<long>(at) + 30 + nameLength);
        // The data starts after the fixed 30-byte header, the name and the extra field, and the
        // next header follows the compressed data directly.
        e.dataOffset = static_cast<std::uint32_t>(at + 30 + nameLength + extraLength);
        entries.push_back(e);
        at = e.dataOffset + e.compressedSize;
    }
    return entries;
}

Bytes ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from parsing as a function declaration. A file that cannot
    // be opened yields an empty result.
    return Bytes((std::istreambuf_iterator<char>(in)), {});
}

void WriteFileBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string MakeTempDir() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR is treated the same as an unset one.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/brindlemoor-legacy-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back(0);
    // mkdtemp fills in the XXXXXX in place, and a test cannot go on without a directory, so
    // failure aborts.
    if (!mkdtemp(buf.data())) std::abort();
    return buf.data();
}

Bytes SampleText(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::string> words;
    for (int i = 0; i < 2000; ++i) {
        std::string w;
        const int n = 2 + static_cast<int>(rng() % 8);
        for (int k = 0; k < n; ++k) w.push_back(static_cast<char>('a' + rng() % 26));
        words.push_back(w);
    }
    Bytes out;
    while (out.size() < size) {
        // Skewed towards the first words, as in real text.
        const unsigned a = rng() % 2000, b = rng() % 2000;
        // The product of two uniform draws, divided by 2000, favours low indices. For example, a =
        // b = 1000 gives word 500, and the largest possible index is 1998.
        const std::string& w = words[a * b / 2000];
        out.insert(out.end(), w.begin(), w.end());
        // About one separator in twelve is a newline.
        out.push_back(rng() % 12 == 0 ? '\n' : ' ');
    }
    // The result is trimmed to exactly size bytes, which may cut the last word short.
    out.resize(size);
    return out;
}

Bytes SampleBinary(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    Bytes out(size);
    for (std::size_t i = 0; i < size; ++i)
        out[i] = rng() % 10 < 3 ? static_cast<std::uint8_t>(rng()) : static_cast<std::uint8_t>((i * 7) % 251);
    return out;
}

bool HaveTool(const char* name) {
    const std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
    // The shell's command -v returns 0 only when it finds the name.
    return std::system(command.c_str()) == 0;
}

}  // namespace legacy
