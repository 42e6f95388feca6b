#include "tests/display/png_image.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "decoders/inflate.h"
#include "tests/decoders/inflate_harness.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The Paeth predictor of PNG filter type 4: whichever of left, above and
// upper-left is nearest to left + above - upper-left.
int Paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Undoes the per-row filters in place: each row of `filtered` is one filter
// byte and `stride` filtered bytes.
bool Unfilter(const Bytes& filtered, int height, std::size_t stride, Bytes* out, std::string* problem) {
    constexpr std::size_t kPixel = 3;
    out->assign(stride * height, 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = filtered.data() + y * (stride + 1);
        std::uint8_t* row = out->data() + y * stride;
        const std::uint8_t* above = y > 0 ? row - stride : nullptr;
        for (std::size_t x = 0; x < stride; ++x) {
            int a = x >= kPixel ? row[x - kPixel] : 0;
            int b = above ? above[x] : 0;
            int c = above && x >= kPixel ? above[x - kPixel] : 0;
            int predicted = 0;
            switch (in[0]) {
                case 0: break;
                case 1: predicted = a; break;
                case 2: predicted = b; break;
                case 3: predicted = (a + b) / 2; break;
                case 4: predicted = Paeth(a, b, c); break;
                default: *problem = "unknown row filter"; return false;
            }
            row[x] = static_cast<std::uint8_t>(in[1 + x] + predicted);
        }
    }
    return true;
}

}  // namespace

bool ReadPng(const std::string& path, RgbImage* image, std::string* problem) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *problem = "cannot read " + path;
        return false;
    }
    const Bytes data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (data.size() < 8 || !std::equal(kSignature, kSignature + 8, data.begin())) {
        *problem = path + " is not a PNG file";
        return false;
    }
    // Chunks: length, four-letter kind, body, CRC.  Only the header and the
    // image data matter here.
    Bytes zlib;
    bool header = false;
    for (std::size_t at = 8; at + 12 <= data.size();) {
        const std::uint32_t length = BigEndian32(&data[at]);
        if (length > data.size() - at - 12) break;
        const std::string kind(data.begin() + at + 4, data.begin() + at + 8);
        const std::uint8_t* body = &data[at + 8];
        if (kind == "IHDR" && length >= 13) {
            image->width = static_cast<int>(BigEndian32(body));
            image->height = static_cast<int>(BigEndian32(body + 4));
            // depth 8, colour type 2 (RGB), deflate, adaptive filtering, no interlace
            header = body[8] == 8 && body[9] == 2 && body[10] == 0 && body[11] == 0 && body[12] == 0;
            if (!header || image->width <= 0 || image->height <= 0 || image->width > 8192 || image->height > 8192) {
                *problem = path + ": only 8-bit RGB pictures without interlacing are read";
                return false;
            }
        } else if (kind == "IDAT") {
            zlib.insert(zlib.end(), body, body + length);
        }
        at += 12 + length;
    }
    if (!header || zlib.size() < 6) {
        *problem = path + ": no header or no image data";
        return false;
    }
    // The zlib stream is a two-byte header, Deflate data and an Adler-32
    // trailer; the Deflate data ends at its last block, so the trailer
    // passed along with it is never read.
    const std::size_t stride = static_cast<std::size_t>(image->width) * 3;
    const std::size_t expected = (stride + 1) * image->height;
    inflate_test::InflateSetup setup;
    setup.uncompressedSize = static_cast<DWORD>(expected);
    const inflate_test::InflateRun run = inflate_test::RunInflate(Bytes(zlib.begin() + 2, zlib.end()), setup);
    if (run.result != kInflateOk || run.written.size() != expected) {
        *problem = path + ": damaged image data";
        return false;
    }
    return Unfilter(run.written, image->height, stride, &image->rgb, problem);
}
