#include "platform/dos_time.h"

#include "platform/dos.h"

namespace dosfs {

void HostTimeToDos(std::time_t t, WORD* date, WORD* time) {
    std::tm tm{};
    if (!::localtime_r(&t, &tm) || tm.tm_year < 80) {
        *date = (1 << 5) | 1;
        *time = 0;
        return;
    }
    if (tm.tm_year > 80 + 127) {
        *date = static_cast<WORD>((127 << 9) | (12 << 5) | 31);
        *time = static_cast<WORD>((23 << 11) | (59 << 5) | 29);
        return;
    }
    *date = static_cast<WORD>(((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
    *time = static_cast<WORD>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
}

std::time_t DosToHostTime(WORD date, WORD time) {
    std::tm tm{};
    tm.tm_year = 80 + (date >> 9);
    tm.tm_mon = ((date >> 5) & 0x0F) - 1;
    tm.tm_mday = date & 0x1F;
    tm.tm_hour = time >> 11;
    tm.tm_min = (time >> 5) & 0x3F;
    tm.tm_sec = (time & 0x1F) * 2;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

}  // namespace dosfs

DosDate DosGetDate() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    return DosDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}
