// Program-wide state created at start-up.
#include "state/archive_record.h"
#include "state/settings.h"

Settings g_settings{};
HWND MainWindow = nullptr;
HINSTANCE ProgramInstance = 1;
HCURSOR ArrowCursor = 0;
HCURSOR HourglassCursor = 0;
HICON ProgramIconHandle = 0;
HGLOBAL DecodeBufferHandle = nullptr;
unsigned char* DecodeBuffer = nullptr;
char* ProgramExtensions = nullptr;
ArchiveRecord CurrentArchive{};
