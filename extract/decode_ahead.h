// Decoding ahead: while the program writes one member, a second thread
// decodes the next deflated members into memory.
//
// Creating, writing, stamping and renaming a file is the system's work and
// Deflate decoding is the processor's; on an archive of many small members
// the two take about as long each, so doing them side by side nearly halves
// a run.  Nothing the user sees changes: the second thread touches no file,
// window or setting.  It gets the compressed bytes from the program's thread,
// decodes them on a decoder state of its own, and keeps the result only when
// the stream is sound and gives exactly the size the header claims.  The
// member's driver then passes those bytes on (CRC, file, progress) just as
// decoding them itself would; for any other member, and whenever the result
// is not ready or not sound, it decodes as always.
#pragma once

#include <memory>

#include "catalogue/archive.h"

// The bytes of a member decoded ahead.
struct DecodedAhead {
    std::unique_ptr<unsigned char[]> data;
    DWORD size = 0;
};

// One run's decoding ahead; while it lives, TakeDecodedAhead finds its
// results.  Only members of at most kLargestAhead bytes, both compressed and
// decoded, are decoded ahead: larger ones gain little and would hold memory.
class DecodeAheadRun {
public:
    static constexpr DWORD kLargestAhead = 256 * 1024;

    explicit DecodeAheadRun(ArchiveRecord* archive);
    ~DecodeAheadRun();
    DecodeAheadRun(const DecodeAheadRun&) = delete;
    DecodeAheadRun& operator=(const DecodeAheadRun&) = delete;

    // Before member `index` is decoded: queues the members after it, reading
    // their compressed bytes from the archive (the archive's file position
    // is left wherever that reading ends).
    void Before(int index);
    // See TakeDecodedAhead.
    bool Take(const MemberHeader* member, DecodedAhead* bytes);

private:
    struct Shared;
    std::unique_ptr<Shared> shared_;  // made with the first member queued
    ArchiveRecord* archive_;
    int queuedUpTo_ = -1;  // the last member index looked at for queueing
};

// The bytes of `member` decoded ahead, when they are ready and sound; waits
// for the second thread if it is decoding this member right now.  False
// otherwise (no run decoding ahead, member not queued): decode it yourself.
bool TakeDecodedAhead(const MemberHeader* member, DecodedAhead* bytes);
