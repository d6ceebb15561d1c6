/*
 * Converts text through the Windows code page calls, and guesses from byte values whether text is
 * OEM.
 */
#include "win32/code_page.h"

#include <algorithm>

#include "win32/windows.h"

namespace ze {

bool ISOEM(std::string_view text) {
    return std::ranges::any_of(text, [](unsigned char byte) { return byte >= 129 && byte <= 168; });
}

std::string OEMTOANSI(std::string_view text) {
    std::string result(text);
    OemToCharBuffA(result.data(), result.data(), static_cast<DWORD>(result.size()));
    return result;
}

std::wstring ANSITOWIDE(std::string_view text) {
    const int size = static_cast<int>(text.size());
    std::wstring result(text.size(), L'\0');
    // Double-byte characters yield fewer units than bytes; a failed call returns 0 and leaves the
    // text empty.
    result.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), size, result.data(), size));
    return result;
}

}  // namespace ze
