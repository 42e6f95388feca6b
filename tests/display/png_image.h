// Reads the approved screenshots, stored as PNG files: 8-bit RGB, not
// interlaced, as scripts/bmp_to_png.py writes them.  The zlib stream inside
// is decoded by the program's own Inflate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // rows top to bottom, 3 bytes a pixel
};

// False with `problem` set when the file is missing, damaged or of a kind
// the reader does not take.
bool ReadPng(const std::string& path, RgbImage* image, std::string* problem);
