// An open serial port, and the operations on its record. Programs use comm.h instead.
//
// Each port has a reader thread, which moves received bytes into the ring and tells a window.
// Every operation but COMMREADER belongs to the thread that opened the port.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "serial/ring.h"
#include "win32/handle.h"

namespace ze {

// Names a port to its callers and in its notifications. Never negative, and never used twice.
using CommId = int;

struct COMMPORT {
    CommId nComm = 0;
    UniqueHandle hDevice;
    Ring ring;
    std::atomic<HWND> hWndNotify = nullptr;
    DWORD nEventMask = 0;

    UniqueHandle hWritten;  // set when a write has ended
    DWORD nWriteLimit = 0;  // milliseconds

    UniqueHandle hThread;
    UniqueHandle hRead;  // set when a read has ended
    UniqueHandle hWake;  // makes the reader look at this record again
    std::atomic<bool> lClosing = false;
    std::atomic<DWORD> nFailure = ERROR_SUCCESS;  // why the reader gave up reading
};

// Waits for the reader to end, then frees the record. Safe inside the port's own notification.
void COMMCLOSEPORT(COMMPORT* port);

struct PortCloser {
    void operator()(COMMPORT* port) const { COMMCLOSEPORT(port); }
};
using UniquePort = std::unique_ptr<COMMPORT, PortCloser>;

// Empty when the device cannot be opened.
UniquePort COMMOPENPORT(const std::string& cDevice, uint16_t nInQueue, uint16_t nOutQueue);

bool ApplyLineSetting(COMMPORT& port, DCB dcb);

size_t COMMWRITEBLOCK(COMMPORT& port, std::string_view bytes);
size_t COMMREADRING(COMMPORT& port, std::span<char> destination);
void COMMSETNOTIFYWND(COMMPORT& port, HWND hWnd);

// The device's event mask. When a read has found nothing, the reader waits for one of these
// events before it reads again, so the mask should keep EV_RXCHAR, as the open sets it.
DWORD COMMGETMASK(const COMMPORT& port);
bool COMMSETMASK(COMMPORT& port, DWORD mask);

// The reader thread's routine, given the record. Returns when the port is closed.
DWORD WINAPI COMMREADER(void* record);

}  // namespace ze
