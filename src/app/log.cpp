#include "app/log.h"

#include "kit/win_calls.h"
#include "runtime/text.h"

namespace ze {
namespace {

constexpr UINT kBatchTime = 140;  // milliseconds

// Left to itself, the field would draw for the new text and again for each scroll. The default
// procedure mutes the scroll bar too, which the field's own handling of the message may not.
void AppendInOneDrawing(const TMultiGet& field, const std::string& lines) {
    win::DefWindowProcA(field.hWnd, WM_SETREDRAW, false, 0);
    field.Append(lines);
    field.GoBottom();
    win::DefWindowProcA(field.hWnd, WM_SETREDRAW, true, 0);
    win::RedrawWindow(field.hWnd, nullptr, nullptr,
                      RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

}  // namespace

Log::Log(TWindow& oWnd)
    : field_(TMultiGet::New(oWnd, {.bSetGet = Bind(cLog), .lReadOnly = true})),
      batchTimer_(kBatchTime, [this] { Flush(); }) {}

void Log::Flush() {
    batchTimer_.End();
    if (waiting_.empty()) return;
    cLog += waiting_;
    const std::string lines = std::exchange(waiting_, "");
    if (field_.hWnd) AppendInOneDrawing(field_, lines);
}

void MESSAGE(Log& oLog, std::string_view cText) {
    oLog.waiting_.append(cText).append(kCrLf);
    oLog.batchTimer_.Activate();
}

}  // namespace ze
