// Writes the program's icon as PNG files for the desktop's icon theme, one
// per size, from the same pixel picture the windows show: each picture pixel
// becomes a square of size/16 pixels, the picture's transparent pixels stay
// transparent.  Used by the build; the files are installed under
// share/icons/hicolor/<size>x<size>/apps/.
//
// Usage: write_icons OUTDIR SIZE...   (writes OUTDIR/<size>x<size>/apps/brindlemoor.png)
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/display/pictures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t Crc(const std::uint8_t* data, size_t size, std::uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Big32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(Bytes& png, const char* type, const Bytes& body) {
    Big32(png, static_cast<std::uint32_t>(body.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    png.insert(png.end(), typed.begin(), typed.end());
    Big32(png, Crc(typed.data(), typed.size()));
}

// A zlib stream of stored (uncompressed) blocks: icons are small.
Bytes Zlib(const Bytes& raw) {
    Bytes z{0x78, 0x01};
    size_t at = 0;
    do {
        size_t n = std::min<size_t>(raw.size() - at, 65535);
        bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Big32(z, (b << 16) | a);
    return z;
}

// The picture at `size` pixels as an RGBA PNG.
Bytes IconPng(int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return {};
    SDL_FillRect(s, nullptr, 0);  // transparent
    DrawPicture(s, 0, 0, ProgramIcon(), size / 16, false);
    Bytes raw;
    for (int y = 0; y < size; ++y) {
        raw.push_back(0);  // no filter
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        raw.insert(raw.end(), row, row + size * 4);
    }
    SDL_FreeSurface(s);
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    Big32(header, static_cast<std::uint32_t>(size));
    Big32(header, static_cast<std::uint32_t>(size));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", Zlib(raw));
    Chunk(png, "IEND", {});
    return png;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTDIR SIZE...\n", argv[0]);
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        if (size < 16 || size % 16 != 0) {
            std::fprintf(stderr, "%s: size %s is not a multiple of 16\n", argv[0], argv[i]);
            return 2;
        }
        std::string name = std::to_string(size) + "x" + std::to_string(size);
        std::filesystem::path dir = std::filesystem::path(argv[1]) / name / "apps";
        std::filesystem::create_directories(dir);
        Bytes png = IconPng(size);
        std::ofstream out(dir / "brindlemoor.png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (png.empty() || !out) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], (dir / "brindlemoor.png").c_str());
            return 1;
        }
    }
    return 0;
}
