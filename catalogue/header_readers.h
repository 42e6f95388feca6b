// The two header readers behind ReadNextHeader.
#pragma once

#include "catalogue/archive.h"

int ReadZipHeader(HFILE file, MemberHeader* member);
int ReadArjHeader(HFILE file, MemberHeader* member);

// Forgets the previous ZIP archive: its walk and its central directory.
// Called before every walk.
void BeginZipWalk();
