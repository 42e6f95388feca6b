// legacy_zip: writes a ZIP whose members are shrunk or imploded by the
// test encoders.  Used to make benchmark inputs and to check the encoders
// against other archivers by hand.
//
//   legacy_zip shrink  [--no-clear]            out.zip file...
//   legacy_zip implode [--4k] [--2trees] [--zero-history] out.zip file...
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/tools/implode_encoder.h"
#include "tests/tools/shrink_encoder.h"
#include "tests/tools/zip_writer.h"

using namespace legacy;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s shrink|implode [options] out.zip file...\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    ShrinkOptions shrink;
    ImplodeOptions implode;
    int i = 2;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
        const std::string option = argv[i];
        if (option == "--no-clear") shrink.partialClears = false;
        else if (option == "--4k") implode.largeDictionary = false;
        else if (option == "--2trees") implode.literalTree = false;
        else if (option == "--zero-history") implode.zeroHistory = true;
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (i >= argc) return 2;
    const char* outPath = argv[i++];
    std::vector<ZipMemberData> members;
    for (; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), {});
        std::string name = argv[i];
        const auto slash = name.find_last_of('/');
        if (slash != std::string::npos) name = name.substr(slash + 1);
        members.push_back(mode == "shrink" ? ShrunkMember(name, data, shrink)
                                           : ImplodedMember(name, data, implode));
    }
    const auto zip = BuildZip(members);
    std::ofstream out(outPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(zip.data()), static_cast<std::streamsize>(zip.size()));
    return out ? 0 : 1;
}
