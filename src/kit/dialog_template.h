// In-memory dialog templates: a header, followed by one item for each control.
#pragma once

#include <string>

#include "win32/windows.h"

namespace ze {

// In the units of the system font, which a template without a font of its own gets.
RECT ToDialogUnits(const RECT& pixels);

// The rectangles are in dialog units, both edges included.
std::string CDLG2CHR(size_t nItems, const RECT& units, const std::string& cCaption, DWORD nStyle);
std::string DialogItem(const RECT& units, int nId, const std::string& cClass,
                       const std::string& cCaption, DWORD nStyle, DWORD nExStyle);

}  // namespace ze
