// The system's printers, and the current one among them: the system's default when it is first
// asked for, and after that whichever the user chooses in the set-up dialog.
#pragma once

#include <string>

#include "win32/handle.h"

namespace ze {

// The current printer, with the settings chosen for it. Both are empty when there is none.
UniqueDc GETPRINTDEFAULT();
std::string PRNGETNAME();

// The system's set-up dialog. False when the user cancelled it.
bool PRINTERSETUP();

// A printer with its own default settings; empty when it cannot be opened.
UniqueDc PRINTERDCFROMNAME(const std::string& cDriver, const std::string& cDevice,
                           const std::string& cPort);

// The same, with the driver and the port that the system's profile lists for that name.
UniqueDc PrinterDc(const std::string& cDevice);

// False when the printer refuses the document.
bool STARTDOC(HDC hDC, const std::string& cName);

// From the corner of the paper to that of the printable area, in device units.
POINT PRNOFFSET(HDC hDC);

}  // namespace ze
