// Small ZIP and ARJ archives built in memory, for tests that need a shape no
// fixture has: many members, streamed members, hostile headers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/crc32.h"

namespace test_archives {

inline void Put16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
inline std::uint32_t Crc(const std::string& data) {
    return Crc32Update(0xFFFFFFFFu, data.data(), data.size()) ^ 0xFFFFFFFFu;
}

struct ZipMember {
    std::string name;
    std::string data;  // stored as is (method 0)
    // Written as a stream would write it: flag bit 3, zeros in the local
    // header, a data descriptor after the data.
    bool streamed = false;
    // Nonzero: the headers declare this uncompressed size through a ZIP64
    // extra field (their 32-bit sizes saturated), whatever the data holds.
    std::uint64_t zip64Size = 0;
    unsigned flags = 0;  // general purpose flags added to the streamed bit
    std::string extra = {};  // extra field blocks for both headers
    unsigned madeBy = 0;  // the system in "version made by": 0 MS-DOS, 3 UNIX
    // The extra fields the usual tools write before any others: an extended
    // time stamp and the Unix owner, longer in the local header than in the
    // central directory.  Off only where a test needs bare headers.
    bool usualExtras = true;
};

// The extended time stamp (0x5455) and Unix owner (0x7875) fields as zip
// writes them: modification and access time in the local header, only the
// modification time in the central directory.
inline std::string UsualExtras(bool local) {
    std::string out;
    Put16(out, 0x5455);
    Put16(out, local ? 9 : 5);
    out += static_cast<char>(3);  // modification and access time present
    Put32(out, 762868800);        // 1994-03-05 12:00:00 UTC
    if (local) Put32(out, 762868800);
    Put16(out, 0x7875);
    Put16(out, 11);
    out += static_cast<char>(1);  // version
    out += static_cast<char>(4);
    Put32(out, 1000);             // uid
    out += static_cast<char>(4);
    Put32(out, 1000);             // gid
    return out;
}

// A ZIP64 extended information extra field holding both sizes.
inline std::string Zip64Extra(std::uint64_t uncompressed, std::uint64_t compressed) {
    std::string out;
    Put16(out, 1);
    Put16(out, 16);
    Put32(out, static_cast<std::uint32_t>(uncompressed));
    Put32(out, static_cast<std::uint32_t>(uncompressed >> 32));
    Put32(out, static_cast<std::uint32_t>(compressed));
    Put32(out, static_cast<std::uint32_t>(compressed >> 32));
    return out;
}

// A ZIP local header of a stored member, its name and its extra field: the
// sizes as given (0 for a streamed member, 0xFFFFFFFF for ZIP64), dated
// 1994-03-05 12:00:00.
inline std::string ZipLocalHeader(const std::string& name, std::uint32_t size, std::uint32_t crc, unsigned flags = 0,
                                  const std::string& extra = "") {
    std::string out = "PK\x03\x04";
    Put16(out, 10);
    Put16(out, flags);
    Put16(out, 0);
    Put16(out, 0x6000);  // 12:00:00
    Put16(out, 0x1C65);  // 1994-03-05
    Put32(out, crc);
    Put32(out, size);
    Put32(out, size);
    Put16(out, static_cast<unsigned>(name.size()));
    Put16(out, static_cast<unsigned>(extra.size()));
    return out + name + extra;
}

// A ZIP archive of stored members with a central directory.
inline std::string BuildZip(const std::vector<ZipMember>& members) {
    std::string out, central;
    for (const ZipMember& m : members) {
        const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
        const std::uint32_t crc = Crc(m.data);
        const std::uint32_t size = static_cast<std::uint32_t>(m.data.size());
        const unsigned flags = (m.streamed ? 8 : 0) | m.flags;
        const std::string zip64 = m.zip64Size ? Zip64Extra(m.zip64Size, size) : "";
        const std::string extra = (m.usualExtras ? UsualExtras(true) : "") + zip64 + m.extra;
        const std::string centralExtra = (m.usualExtras ? UsualExtras(false) : "") + zip64 + m.extra;
        const std::uint32_t localSize = m.zip64Size ? 0xFFFFFFFFu : m.streamed ? 0 : size;
        out += ZipLocalHeader(m.name, localSize, m.streamed ? 0 : crc, flags, extra);
        out += m.data;
        if (m.streamed) {
            out += "PK\x07\x08";
            Put32(out, crc);
            Put32(out, size);
            Put32(out, size);
        }
        central += "PK\x01\x02";
        Put16(central, 20 | (m.madeBy << 8));
        Put16(central, 10);
        Put16(central, flags);
        Put16(central, 0);
        Put16(central, 0x6000);
        Put16(central, 0x1C65);
        Put32(central, crc);
        Put32(central, m.zip64Size ? 0xFFFFFFFFu : size);
        Put32(central, m.zip64Size ? 0xFFFFFFFFu : size);
        Put16(central, static_cast<unsigned>(m.name.size()));
        Put16(central, static_cast<unsigned>(centralExtra.size()));
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put32(central, 0);
        Put32(central, offset);
        central += m.name;
        central += centralExtra;
    }
    const std::uint32_t centralOffset = static_cast<std::uint32_t>(out.size());
    out += central;
    out += "PK\x05\x06";
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<unsigned>(members.size()));
    Put16(out, static_cast<unsigned>(members.size()));
    Put32(out, static_cast<std::uint32_t>(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}

struct ArjMember {
    std::string name;
    std::string data;  // stored (method 0)
    unsigned fileType = 0;  // 0 binary, 3 directory
    bool extendedHeader = false;
    unsigned host = 2;  // 0 MS-DOS, 2 UNIX
};

// One ARJ basic header with its CRC and the extended header list.
inline std::string ArjHeader(const std::string& name, unsigned fileType, std::uint32_t size, std::uint32_t crc,
                             bool extended, unsigned host = 2) {
    std::string fixed;
    fixed += static_cast<char>(30);  // first header size
    fixed += static_cast<char>(11);  // archiver version
    fixed += static_cast<char>(1);   // needed to extract
    fixed += static_cast<char>(host);
    fixed += static_cast<char>(0);   // flags
    fixed += static_cast<char>(0);   // method 0
    fixed += static_cast<char>(fileType);
    fixed += static_cast<char>(0);
    Put32(fixed, 0x1C656000);  // date and time
    Put32(fixed, size);
    Put32(fixed, size);
    Put32(fixed, crc);
    Put16(fixed, 0);
    Put16(fixed, 0);
    Put16(fixed, 0);  // host data
    std::string basic = fixed + name + '\0' + '\0';  // name, empty comment
    std::string out = "\x60\xEA";
    Put16(out, static_cast<unsigned>(basic.size()));
    out += basic;
    Put32(out, Crc(basic));
    if (extended) {
        const std::string ext = "UXXXXXXX";
        Put16(out, static_cast<unsigned>(ext.size()));
        out += ext;
        Put32(out, Crc(ext));
    }
    Put16(out, 0);
    return out;
}

inline std::string BuildArj(const std::vector<ArjMember>& members) {
    std::string out = ArjHeader("test.arj", 2, 0, 0, false);
    for (const ArjMember& m : members) {
        out += ArjHeader(m.name, m.fileType, static_cast<std::uint32_t>(m.data.size()), Crc(m.data),
                         m.extendedHeader, m.host);
        out += m.data;
    }
    out += "\x60\xEA";
    Put16(out, 0);
    return out;
}

}  // namespace test_archives
