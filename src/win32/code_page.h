// Conversions between the ANSI code page, the OEM one and UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace ze {

// True when a byte from 129 to 168 occurs: where the OEM code pages keep their accented letters.
bool ISOEM(std::string_view text);
std::string OEMTOANSI(std::string_view text);

// Text of unknown origin, ready to be shown or printed.
inline std::string ToAnsi(std::string_view text) {
    return ISOEM(text) ? OEMTOANSI(text) : std::string(text);
}

std::wstring ANSITOWIDE(std::string_view text);

}  // namespace ze
