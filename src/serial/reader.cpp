// A port's reader thread. Each of its waits includes `hWake`, so a close never has to kill it.

#include <algorithm>
#include <array>

#include "runtime/scope.h"
#include "serial/port.h"

namespace ze {
namespace {

constexpr size_t kLargestRead = 1023;
constexpr DWORD kPauseAfterEmptyRead = 20;  // milliseconds

class Reader : Pinned {
public:
    explicit Reader(COMMPORT& port) : port_(port), device_(port.hDevice.get()) {}

    // The driver must be done with the buffer before it goes away.
    ~Reader() {
        if (!reading_) return;
        CancelIo(device_);
        DWORD count = 0;
        GetOverlappedResult(device_, &overlapped_, &count, TRUE);
    }

    void Run() {
        while (!port_.lClosing) {
            if (!reading_) StartRead(1);
            if (Wait()) {
                // What came in behind the awaited byte shares its notification.
                FinishRead();
                StartRead(0);
                if (reading_ && Wait()) FinishRead();
            }
            if (!port_.ring.IsEmpty()) Notify();
        }
    }

private:
    // Answers true when the read has ended, and false when woken for another reason.
    bool Wait() const {
        const std::array events{port_.hWake.get(), port_.hRead.get()};
        return WaitForMultipleObjects(reading_ ? 2 : 1, events.data(), FALSE, INFINITE) ==
               WAIT_OBJECT_0 + 1;
    }

    // Asks for the queued bytes, which come at once; when there are none, for `atLeast`. Those
    // that find no room in the ring stay in the driver's queue.
    void StartRead(DWORD atLeast) {
        if (port_.nFailure) return;
        DWORD errors = 0;
        COMSTAT status{};
        if (!ClearCommError(device_, &errors, &status)) return OnEmptyRead(GetLastError());
        const auto room = static_cast<DWORD>(std::min(kLargestRead, port_.ring.Room()));
        const DWORD count = std::min(std::max(status.cbInQue, atLeast), room);
        if (count == 0) return;
        overlapped_ = {.hEvent = port_.hRead.get()};
        reading_ = ReadFile(device_, buffer_.data(), count, nullptr, &overlapped_) ||
                   GetLastError() == ERROR_IO_PENDING;
        if (!reading_) OnEmptyRead(GetLastError());
    }

    void FinishRead() {
        reading_ = false;
        DWORD count = 0;
        const DWORD error = GetOverlappedResult(device_, &overlapped_, &count, FALSE)
                                ? ERROR_SUCCESS
                                : GetLastError();
        port_.ring.Put(std::span(buffer_).first(count));
        if (count == 0) OnEmptyRead(error);
    }

    // A line error or a suspended computer merely aborts a read. Any other error is for good.
    void OnEmptyRead(DWORD error) {
        if (error == ERROR_SUCCESS || error == ERROR_OPERATION_ABORTED) {
            Sleep(kPauseAfterEmptyRead);
            SetEvent(port_.hWake.get());
        } else {
            port_.nFailure = error;
        }
    }

    // Waits for the window to handle the message, as SendMessage would, but gives up at a close:
    // the window's thread is the one that is then waiting for this one.
    void Notify() {
        const HWND window = port_.hWndNotify;
        if (!window) return;
        handled_ = !SendMessageCallbackA(window, WM_COMMNOTIFY, port_.nComm, 1, OnHandled,
                                         reinterpret_cast<ULONG_PTR>(this));
        const HANDLE wake = port_.hWake.get();
        bool woken = false;
        while (!handled_ && !port_.lClosing) {
            woken |=
                MsgWaitForMultipleObjects(1, &wake, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0;
            MSG message;
            PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);  // calls OnHandled
        }
        if (woken) SetEvent(wake);  // it was meant for Run
    }

    static void CALLBACK OnHandled(HWND, UINT, ULONG_PTR reader, LRESULT) {
        reinterpret_cast<Reader*>(reader)->handled_ = true;
    }

    COMMPORT& port_;
    const HANDLE device_;
    std::array<char, kLargestRead> buffer_{};
    OVERLAPPED overlapped_{};
    bool reading_ = false;
    bool handled_ = false;
};

}  // namespace

DWORD WINAPI COMMREADER(void* record) {
    Reader(*static_cast<COMMPORT*>(record)).Run();
    return 0;
}

}  // namespace ze
