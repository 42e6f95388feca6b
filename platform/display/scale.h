// The display's integer scale: every pixel of the window model becomes a
// square of scale x scale pixels on the screen, so the period's bitmap faces
// and pictures stay sharp however big they are shown.
#pragma once

// The scale for a screen work area of width x height pixels.  `named` is the
// user's choice (BRINDLEMOOR_SCALE): a whole number from 1 to 16 is taken as
// it is; anything else is ignored.  Otherwise the largest scale at which the
// biggest window of the program (the largest dialog template with its frame
// and caption; the main window is smaller) takes at most nine tenths of the
// width and all of the height; at least 1.  A full-HD screen gets 2.
int ChooseDisplayScale(int width, int height, const char* named);
