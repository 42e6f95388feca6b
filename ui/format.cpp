#include "ui/format.h"

char* FormatDecimal(DWORD value, char* buffer) {
    char* out = buffer;
    if (value < 10) {
        *out++ = static_cast<char>('0' + value);
        *out = 0;
        return buffer;
    }
    // Start from the largest power of ten that does not exceed the value, then
    // peel one digit per power; the divisor reaches 0 after the units digit.
    DWORD divisor = 1000000000;
    while (divisor > value) divisor /= 10;
    while (divisor != 0) {
        const DWORD digit = value / divisor;
        *out++ = static_cast<char>('0' + digit);
        value -= digit * divisor;
        divisor /= 10;
    }
    *out = 0;
    return buffer;
}
