// The yardstick of a round trip: sends back whatever comes in on COM1, with no window and no
// second thread. Like the server, it begins by sending a zero byte.

#include <algorithm>
#include <array>

#include "win32/handle.h"

int main() {
    const ze::UniqueHandle port{CreateFileA(R"(\\.\COM1)", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                            OPEN_EXISTING, 0, nullptr)};
    COMMTIMEOUTS none{};
    SetCommTimeouts(port.get(), &none);

    std::array<char, 1024> bytes{};
    for (DWORD count = 1; WriteFile(port.get(), bytes.data(), count, &count, nullptr);) {
        DWORD errors = 0;
        COMSTAT status{};
        ClearCommError(port.get(), &errors, &status);
        const DWORD wanted = std::clamp<DWORD>(status.cbInQue, 1, bytes.size());
        if (!ReadFile(port.get(), bytes.data(), wanted, &count, nullptr)) break;
    }
}
