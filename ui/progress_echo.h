// The progress window as text, for runs without a display: the status line
// and the overall percentage on standard error.  On a terminal they share one
// line that is redrawn in place; otherwise each new status line is written
// once, so logs stay short.
#pragma once

void EchoProgressBegin();
void EchoProgressStatus(const char* text);
void EchoProgressPercent(unsigned percent);
void EchoProgressEnd();
