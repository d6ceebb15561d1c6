#include "services/messages.h"

#include "kit/pump.h"
#include "kit/win_calls.h"
#include "runtime/text.h"
#include "services/wait_popup.h"
#include "win32/code_page.h"

namespace ze {
namespace {

std::unique_ptr<TMsgBox> openPopup;
// As the open text popup was asked for, before its conversion for the screen, so that opening it
// again with this text shows the same.
std::optional<std::string> popupText;

std::string ShownText(std::string_view text) { return STRTRAN(ToAnsi(text), ";", kCrLf); }

std::optional<UINT> BoxStyle(MsgKind kind) {
    switch (kind) {
        case MsgKind::kInformation: return MB_OK | MB_ICONINFORMATION;
        case MsgKind::kOkCancel: return MB_OKCANCEL | MB_ICONQUESTION;
        case MsgKind::kYesNoCancel: return MB_YESNOCANCEL | MB_ICONQUESTION;
        case MsgKind::kYesNo: return MB_YESNO | MB_ICONQUESTION;
        case MsgKind::kYesNoDefaultNo: return MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;
        case MsgKind::kStop: return MB_OKCANCEL | MB_ICONSTOP;
    }
    return std::nullopt;
}

// Taken out first: ending it handles messages, and so may lead back here.
void ClosePopup() {
    popupText.reset();
    if (const auto popup = std::move(openPopup)) popup->End();
}

// The progress bar of Windows Vista lags one step behind.
int BarLag() { return LOWORD(GetVersion()) == MAKEWORD(6, 0) ? 1 : 0; }

void ChangePopup(TMsgBox& popup, const WaitArgs& args) {
    if (args.lSetText) popup.SetMsg(args.cText.value_or(""));
    if (args.nPos) popup.SetPos(*args.nPos + BarLag());
    if (args.lNextPage && !args.lSetText && !args.nPos) popup.SetPag(++popup.nPag);
}

}  // namespace

MsgAnswer POPMSG(std::string_view cText, MsgKind nKind, const std::string& cTitle) {
    ClosePopup();
    MsgAnswer answer;
    if (const auto style = BoxStyle(nKind)) {
        if (nKind != MsgKind::kInformation) TONE(880, 1);
        answer.nButton =
            win::MessageBoxA(GetActiveWindow(), ShownText(cText).c_str(), cTitle.c_str(), *style);
    }
    SYSREFRESH();
    return answer;
}

void POPMSG(WaitArgs args) {
    const std::optional<std::string> asked = args.cText;
    if (args.cText) args.cText = ShownText(*args.cText);
    if (!args.cText && !args.lPageMode && !args.lNextPage) {
        ClosePopup();
    } else if (openPopup) {
        ChangePopup(*openPopup, args);
    } else if (args.cText || args.lPageMode) {
        openPopup = TMsgBox::New(args);
        if (openPopup->cFirstText) popupText = openPopup->cFirstText->empty() ? "" : *asked;
    }
    SYSREFRESH();
}

std::optional<std::string> CURMSG() { return openPopup ? popupText : std::nullopt; }

}  // namespace ze
