// POPMSG, through which the library talks to the user outside its dialogs: message boxes, and the
// one wait popup that stays up during a long operation.
//
// In every text ";" starts a new line, and OEM text is converted. Every call handles the pending
// window messages before it returns, so any window procedure can run inside it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "win32/windows.h"

namespace ze {

// All but the first are announced by a tone.
enum class MsgKind {
    kInformation = 1,
    kOkCancel,
    kYesNoCancel,
    kYesNo,
    kYesNoDefaultNo,
    kStop,  // OK and Cancel under the stop icon
};

// True for OK and for Yes.
struct MsgAnswer {
    int nButton = 0;  // IDOK, IDYES and so on; 0 when no box was shown

    explicit operator bool() const { return nButton == IDOK || nButton == IDYES; }
};

// Closes the wait popup, then shows a message box owned by the active window.
MsgAnswer POPMSG(std::string_view cText, MsgKind nKind, const std::string& cTitle = "Attenzione");

struct WaitArgs {
    // Opening: a text popup, with a progress bar when nMin is given, or a page-count popup.
    std::optional<std::string> cText;
    std::string cTitle = "Attendere";
    std::optional<int> nMin;
    int nMax = 0;
    bool lPageMode = false;

    // While the popup is open.
    bool lSetText = false;    // show cText instead of the present text
    std::optional<int> nPos;  // move the bar; heeded only together with a text or a page flag
    bool lNextPage = false;   // count and show one more page
};

// With a text or a page flag: opens the wait popup, or changes the open one. With neither, as in
// POPMSG(): closes it. The window that was active stays disabled while the popup is open.
void POPMSG(WaitArgs args = {});

// The text that the open popup was opened with; nothing when none is open or it counts pages.
std::optional<std::string> CURMSG();

// Sounds a tone for some ticks of the clock that has 18.2 of them a second.
inline void TONE(int nFrequency, int nTicks) { Beep(nFrequency, nTicks * 55); }

}  // namespace ze
