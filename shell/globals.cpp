// Program-wide state created at start-up.
#include "catalogue/archive.h"
#include "shell/settings.h"

// Defines the shared program state: settings, window and instance handles, the decode buffer,
// program extensions and the current archive.
Settings g_settings{};
HWND MainWindow = nullptr;
HINSTANCE ProgramInstance = 1;
HGLOBAL DecodeBufferHandle = nullptr;
unsigned char* DecodeBuffer = nullptr;
char* ProgramExtensions = nullptr;
ArchiveRecord CurrentArchive{};
