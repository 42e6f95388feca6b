// Compares two screenshots (bitmap files) pixel by pixel.
#pragma once

#include <string>

struct ScreenDifference {
    bool loaded = false;       // both files read, same size
    std::string problem;       // why not
    long differing = 0;        // pixels whose colour differs by more than the tolerance
    long total = 0;
};

// A pixel differs when any channel differs by more than `channelTolerance`.
ScreenDifference CompareScreens(const std::string& expectedPath, const std::string& actualPath, int channelTolerance);
