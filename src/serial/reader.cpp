// A port's reader thread. Each of its waits includes `hWake`, so a close never has to kill it.
//
// Reads ask for whatever the driver holds (the port's read time-outs say so), and a read that
// finds nothing is followed by a wait for the next character. Some drivers hold such a read until
// a byte comes, and then one read brings a whole burst.

#include <algorithm>
#include <array>
#include <utility>

#include "runtime/scope.h"
#include "serial/port.h"

namespace ze {
namespace {

constexpr size_t kLargestRead = 1023;
constexpr DWORD kPauseAfterEmptyRead = 20;  // milliseconds

// Right after a burst, a wait may still report the characters that the last read took. More
// empty reads in a row than that mean a line that reports characters it does not deliver.
constexpr int kEmptyReadsBeforePause = 2;

class Reader : Pinned {
public:
    explicit Reader(COMMPORT& port) : port_(port), device_(port.hDevice.get()) {}

    // The driver must be done with the buffer before it goes away.
    ~Reader() {
        if (!pending_) return;
        CancelIo(device_);
        DWORD count = 0;
        GetOverlappedResult(device_, &overlapped_, &count, TRUE);
    }

    void Run() {
        while (!port_.lClosing) {
            if (!pending_) Start();
            if (Wait()) Finish();
            if (!port_.ring.IsEmpty()) Notify();
        }
    }

private:
    // Answers true when the read or the wait for a character has ended, and false when woken for
    // another reason.
    bool Wait() const {
        const std::array events{port_.hWake.get(), port_.hRead.get()};
        return WaitForMultipleObjects(pending_ ? 2 : 1, events.data(), FALSE, INFINITE) ==
               WAIT_OBJECT_0 + 1;
    }

    // Bytes that find no room in the ring stay in the driver's queue until a take makes room.
    void Start() {
        if (port_.nFailure) return;
        const auto room = static_cast<DWORD>(std::min(kLargestRead, port_.ring.Room()));
        if (room == 0) return;
        overlapped_ = {.hEvent = port_.hRead.get()};
        const BOOL started = awaitCharacter_
                                 ? WaitCommEvent(device_, &events_, &overlapped_)
                                 : ReadFile(device_, buffer_.data(), room, nullptr, &overlapped_);
        pending_ = started || GetLastError() == ERROR_IO_PENDING;
        if (!pending_) Ended(0, GetLastError());
    }

    void Finish() {
        pending_ = false;
        DWORD count = 0;
        const bool done = GetOverlappedResult(device_, &overlapped_, &count, FALSE);
        Ended(count, done ? ERROR_SUCCESS : GetLastError());
    }

    // After a read or a wait. A line error or a suspended computer merely aborts one; any other
    // error is for good.
    void Ended(DWORD count, DWORD error) {
        const bool wasRead = !std::exchange(awaitCharacter_, false);
        const DWORD received = wasRead ? count : 0;
        port_.ring.Put(std::span(buffer_).first(received));
        if (error == ERROR_OPERATION_ABORTED) {
            DWORD errors = 0;
            ClearCommError(device_, &errors, nullptr);
            Sleep(kPauseAfterEmptyRead);
            SetEvent(port_.hWake.get());  // when nothing is pending, Run waits for this alone
        } else if (error != ERROR_SUCCESS) {
            port_.nFailure = error;
        } else if (received > 0) {
            emptyReads_ = 0;
        } else if (wasRead) {
            awaitCharacter_ = true;
            if (++emptyReads_ > kEmptyReadsBeforePause) Sleep(kPauseAfterEmptyRead);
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
    DWORD events_ = 0;
    bool pending_ = false;
    bool awaitCharacter_ = false;  // the last read found nothing
    int emptyReads_ = 0;
    bool handled_ = false;
};

}  // namespace

DWORD WINAPI COMMREADER(void* record) {
    Reader(*static_cast<COMMPORT*>(record)).Run();
    return 0;
}

}  // namespace ze
