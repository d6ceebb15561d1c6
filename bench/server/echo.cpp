// The yardstick of a round trip: sends back whatever comes in on COM2, with no window and no
// second thread. Like the server, it uses overlapped I/O and begins by sending a zero byte.

#include <algorithm>
#include <array>

#include "win32/handle.h"

int main() {
    const ze::UniqueHandle port{CreateFileA(R"(\\.\COM2)", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                            OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr)};
    COMMTIMEOUTS none{};
    SetCommTimeouts(port.get(), &none);

    const ze::UniqueHandle done{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    std::array<char, 1024> bytes{};
    DWORD count = 1;
    const auto transfer = [&](auto* readOrWrite, DWORD size) {
        OVERLAPPED overlapped{.hEvent = done.get()};
        readOrWrite(port.get(), bytes.data(), size, nullptr, &overlapped);
        return GetOverlappedResult(port.get(), &overlapped, &count, TRUE);
    };

    while (transfer(WriteFile, count)) {
        DWORD errors = 0;
        COMSTAT status{};
        ClearCommError(port.get(), &errors, &status);
        if (!transfer(ReadFile, std::clamp<DWORD>(status.cbInQue, 1, bytes.size()))) break;
    }
}
