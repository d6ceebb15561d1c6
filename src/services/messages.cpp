#include "services/messages.h"

#include "kit/pump.h"
#include "runtime/text.h"
#include "win32/code_page.h"

namespace ze {
namespace {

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

}  // namespace

MsgAnswer POPMSG(std::string_view cText, MsgKind nKind, const std::string& cTitle) {
    MsgAnswer answer;
    if (const auto style = BoxStyle(nKind)) {
        if (nKind != MsgKind::kInformation) Beep(880, 55);
        answer.nButton =
            MessageBoxA(GetActiveWindow(), ShownText(cText).c_str(), cTitle.c_str(), *style);
    }
    SYSREFRESH();
    return answer;
}

}  // namespace ze
