// Shared by the whole-pipeline fuzzers: each input is an archive file on a
// scratch drive, opened, walked and extracted the ordinary way, with no one
// at the keyboard (every question gets its end-of-input answer).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "catalogue/archive.h"
#include "extract/extract.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "state/output_sink.h"
#include "state/program_blocks.h"
#include "state/settings.h"
#include "tests/fuzz/catalogue_fuzz_support.h"

namespace fuzz_support {

// The archive's name from byte 0: named as a ZIP, an ARJ or a program (which
// is searched for an appended archive), so each identification path is met.
inline const char* ArchiveName(std::uint8_t selector) {
    static const char* const kNames[] = {"fuzz.zip", "fuzz.arj", "fuzz.exe"};
    return kNames[selector % 3];
}

// Opens the bytes as an archive and runs one extraction of every member
// into c:\out\ (check-only when asked: everything is decoded and compared,
// nothing written).
inline void ExtractBytes(const std::uint8_t* data, std::size_t size, bool checkOnly) {
    static bool ready = [] {
        static StringHeadlessIo noInput;
        Headless().SetIo(&noInput);
        AllocateDecodeBuffer();
        // A small disk: members that decode to more stop at Disk Full.
        setenv("BRINDLEMOOR_DRIVES", ("c=" + ScratchRoot() + ",free=33554432").c_str(), 1);
        return true;
    }();
    (void)ready;
    DosResetDrives();  // the cap and the current directory start anew
    if (size == 0) return;
    const char* name = ArchiveName(data[0]);
    const std::string host = ScratchRoot() + "/" + name;
    if (FILE* f = std::fopen(host.c_str(), "wb")) {
        std::fwrite(data + 1, 1, size - 1, f);
        std::fclose(f);
    }
    g_settings = Settings{};
    std::strcpy(g_settings.ExtractPath, "c:\\out\\");
    g_settings.CreateDirs = 1;
    g_settings.OverwriteFiles = 1;
    g_settings.MultitaskingFactor = 0;
    ArchiveRecord record;
    ResetArchiveRecord(&record);
    OpenArchive(name, "c:\\", &record);
    if (record.isOpen) {
        CheckOnly = checkOnly ? 1 : 0;
        ExtractSelected(nullptr, &record);
        CheckOnly = 0;
    }
    CloseArchive(&record);
    std::remove(host.c_str());
}

}  // namespace fuzz_support
