#include "kit/dialog_template.h"

#include "kit/drawing.h"
#include "win32/code_page.h"

namespace ze {
namespace {

// DLGTEMPLATE and DLGITEMTEMPLATE name their rectangle alike, and are both followed by texts.
template <class Record>
std::string Serialise(Record record, const RECT& units, const std::wstring& tail) {
    record.x = static_cast<short>(units.left);
    record.y = static_cast<short>(units.top);
    record.cx = static_cast<short>(Width(units) + 1);
    record.cy = static_cast<short>(Height(units) + 1);

    std::string bytes(reinterpret_cast<const char*>(&record), sizeof record);
    bytes.append(reinterpret_cast<const char*>(tail.data()), tail.size() * sizeof(wchar_t));
    bytes.resize((bytes.size() + 3) / 4 * 4);  // what follows starts on a DWORD
    return bytes;
}

// A zero byte inside the text would put the rest of the template out of step.
std::wstring Terminated(const std::string& text) {
    return ANSITOWIDE(text.substr(0, text.find('\0'))) + L'\0';
}

}  // namespace

RECT ToDialogUnits(const RECT& pixels) {
    const LONG base = GetDialogBaseUnits();
    const int x = LOWORD(base);
    const int y = HIWORD(base);
    return {4 * pixels.left / x, 8 * pixels.top / y, 4 * pixels.right / x, 8 * pixels.bottom / y};
}

std::string CDLG2CHR(size_t nItems, const RECT& units, const std::string& cCaption, DWORD nStyle) {
    const std::wstring noMenuAndNoClass(2, L'\0');
    return Serialise(
        DLGTEMPLATE{.style = nStyle & ~DWORD{DS_SETFONT}, .cdit = static_cast<WORD>(nItems)}, units,
        noMenuAndNoClass + Terminated(cCaption));
}

std::string DialogItem(const RECT& units, int nId, const std::string& cClass,
                       const std::string& cCaption, DWORD nStyle, DWORD nExStyle) {
    const wchar_t noCreationData = 0;
    return Serialise(
        DLGITEMTEMPLATE{.style = nStyle, .dwExtendedStyle = nExStyle, .id = static_cast<WORD>(nId)},
        units, Terminated(cClass) + Terminated(cCaption) + noCreationData);
}

}  // namespace ze
