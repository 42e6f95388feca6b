// The member-name sanitiser on arbitrary names.  Whatever the name, the path
// it yields is relative, stays below its start and fits its buffer: no
// drive, no root, no "." or ".." or all-dots component, no empty component,
// no ':' and no control character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "state/safe_path.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    const std::string cString = name.substr(0, name.find('\0'));
    // Buffer sizes from tiny to the program's own.
    const std::size_t room = size ? 1 + data[0] % 600 : 512;
    std::string out(room + 8, 'G');
    bool isDirectory = false;
    const std::size_t n = SafeMemberPath(cString.c_str(), out.data(), room, &isDirectory);
    for (std::size_t i = room; i < out.size(); ++i) Check(out[i] == 'G');
    Check(n < room && out[n] == '\0' && std::strlen(out.c_str()) == n);
    const std::string path(out.c_str());
    if (n == 0) return 0;
    Check(path.front() != '\\' && path.back() != '\\');
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        Check(!part.empty());
        Check(part.find_first_not_of('.') != std::string::npos);
        for (unsigned char c : part) Check(c >= 0x20 && c != ':' && c != '/' && c != 0x7F);
        start = end + 1;
    }
    return 0;
}
