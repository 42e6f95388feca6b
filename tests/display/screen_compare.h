// Compares an approved screenshot (a PNG file) with a fresh one (a bitmap
// file written by the display) pixel by pixel.
#pragma once

#include <string>

struct ScreenDifference {
    bool loaded = false;  // both files read, same size
    std::string problem;  // why not
    long differing = 0;   // pixels whose colour differs by more than the tolerance
    long total = 0;
};

// A pixel differs when any channel differs by more than `channelTolerance`.
ScreenDifference CompareScreens(const std::string& approvedPng, const std::string& actualBmp, int channelTolerance);
