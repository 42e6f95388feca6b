/*
 * Joins a verb and a member name into a status line, dropping the front of the name when it would
 * not fit.
 */
#include "extract/member_status.h"

#include <cstring>

void ComposeMemberStatus(char* line, const char* verb, const char* name) {
    const std::size_t verbLength = std::strlen(verb);
    const std::size_t nameLength = std::strlen(name);
    const std::size_t room = kStatusLineSize - 1 - verbLength;
    std::memcpy(line, verb, verbLength);
    char* out = line + verbLength;
    if (nameLength <= room) {
        std::memcpy(out, name, nameLength + 1);
        return;
    }
    std::memcpy(out, "...", 3);
    // With the 10-byte verb "Inflating " room is 117, so 114 name bytes and the terminator follow
    // "...".
    const std::size_t kept = room - 3;
    std::memcpy(out + 3, name + nameLength - kept, kept + 1);
}
