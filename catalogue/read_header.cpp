/*
 * Sends each header read to the ZIP or ARJ reader; other kinds return 0 with a null name.
 */
#include "catalogue/header_readers.h"

int ReadNextHeader(HFILE file, int kind, MemberHeader* member) {
    member->name = nullptr;
    if (kind == kZipArchive) return ReadZipHeader(file, member);
    if (kind == kArjArchive) return ReadArjHeader(file, member);
    return 0;
}
