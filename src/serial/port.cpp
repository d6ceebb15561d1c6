#include "serial/port.h"

#include <algorithm>

namespace ze {
namespace {

constexpr DWORD kLargestWrite = 32767;
constexpr DWORD kMostBitsPerByte = 12;
constexpr DWORD kWriteGrace = 1000;  // milliseconds

UniqueHandle MakeEvent(bool manualReset) {
    return UniqueHandle(CreateEventA(nullptr, manualReset, FALSE, nullptr));
}

// A read takes what the driver holds, without waiting. A write may last as long as the largest
// one needs.
void SetTimeLimits(COMMPORT& port, DWORD baudRate) {
    const DWORD largest = kLargestWrite * kMostBitsPerByte * 1000 / std::max<DWORD>(baudRate, 110);
    port.nWriteLimit = largest + kWriteGrace;
    COMMTIMEOUTS limits{.ReadIntervalTimeout = MAXDWORD,
                        .WriteTotalTimeoutConstant = port.nWriteLimit};
    SetCommTimeouts(port.hDevice.get(), &limits);
}

}  // namespace

UniquePort COMMOPENPORT(const std::string& cDevice, uint16_t nInQueue, uint16_t nOutQueue) {
    static CommId lastId = 0;
    UniquePort port(std::make_unique<COMMPORT>().release());
    port->nComm = ++lastId;
    port->hDevice.reset(CreateFileA(cDevice.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED,
                                    nullptr));
    port->hWritten = MakeEvent(true);
    port->hRead = MakeEvent(true);
    port->hWake = MakeEvent(false);
    if (!port->hDevice || !port->hWritten || !port->hRead || !port->hWake) return nullptr;

    // Not every driver has queues or a DTR line, and the port is of use without them.
    SetupComm(port->hDevice.get(), nInQueue, nOutQueue);
    COMMSETMASK(*port, EV_RXCHAR);
    EscapeCommFunction(port->hDevice.get(), SETDTR);

    DCB present{.DCBlength = sizeof(DCB)};
    GetCommState(port->hDevice.get(), &present);
    SetTimeLimits(*port, present.BaudRate);

    port->hThread.reset(CreateThread(nullptr, 0, COMMREADER, port.get(), 0, nullptr));
    return port->hThread ? std::move(port) : nullptr;
}

void COMMCLOSEPORT(COMMPORT* port) {
    const std::unique_ptr<COMMPORT> record(port);
    if (!record->hThread) return;
    record->lClosing = true;
    SetEvent(record->hWake.get());
    WaitForSingleObject(record->hThread.get(), INFINITE);
}

bool ApplyLineSetting(COMMPORT& port, DCB dcb) {
    if (!SetCommState(port.hDevice.get(), &dcb)) return false;
    SetTimeLimits(port, dcb.BaudRate);
    return true;
}

size_t COMMWRITEBLOCK(COMMPORT& port, std::string_view bytes) {
    const HANDLE device = port.hDevice.get();
    const auto count = static_cast<DWORD>(std::min<size_t>(bytes.size(), kLargestWrite));
    OVERLAPPED ovWrite{.hEvent = port.hWritten.get()};
    DWORD written = 0;
    if (WriteFile(device, bytes.data(), count, &written, &ovWrite)) return written;
    if (GetLastError() != ERROR_IO_PENDING) return 0;

    // The driver's own limit comes first because it reports how far the write got.
    if (WaitForSingleObject(ovWrite.hEvent, port.nWriteLimit + kWriteGrace) != WAIT_OBJECT_0) {
        CancelIo(device);
    }
    GetOverlappedResult(device, &ovWrite, &written, TRUE);
    return written;
}

size_t COMMREADRING(COMMPORT& port, std::span<char> destination) {
    const size_t moved = port.ring.Take(destination);
    const bool wasFull = moved == Ring::kCapacity;
    const bool leftSome = moved > 0 && !port.ring.IsEmpty();
    if (wasFull || leftSome) SetEvent(port.hWake.get());
    return moved;
}

void COMMSETNOTIFYWND(COMMPORT& port, HWND hWnd) {
    port.hWndNotify = hWnd;
    if (hWnd && !port.ring.IsEmpty()) SetEvent(port.hWake.get());
}

DWORD COMMGETMASK(const COMMPORT& port) {
    DWORD mask = 0;
    GetCommMask(port.hDevice.get(), &mask);
    return mask;
}

bool COMMSETMASK(COMMPORT& port, DWORD mask) {
    port.nEventMask = mask;
    return SetCommMask(port.hDevice.get(), mask);
}

}  // namespace ze
