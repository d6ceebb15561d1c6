#include "app/log.h"

#include "runtime/text.h"

namespace ze {
namespace {

constexpr UINT kBatchTime = 100;  // milliseconds

}  // namespace

Log::Log(TWindow& oWnd)
    : field_(TMultiGet::New(oWnd, {.bSetGet = Bind(cLog), .lReadOnly = true})),
      batchTimer_(kBatchTime, [this] { Flush(); }) {}

void Log::Flush() {
    batchTimer_.End();
    if (waiting_.empty()) return;
    cLog += waiting_;
    field_.Append(std::exchange(waiting_, ""));
    field_.GoBottom();
    if (field_.hWnd) UpdateWindow(field_.hWnd);
}

void MESSAGE(Log& oLog, std::string_view cText) {
    oLog.waiting_.append(cText).append(kCrLf);
    oLog.batchTimer_.Activate();
}

}  // namespace ze
