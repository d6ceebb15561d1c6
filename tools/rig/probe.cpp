// Looks at the running server from inside Windows, for what a script cannot see from outside.
//
//     probe log            the text of the log
//     probe logs           the texts of the logs of every server that runs, one after the other
//     probe window         caption, size, system menu, and whether the log fills the window
//     probe box            caption and text of the message box
//     probe objects        the numbers of kernel handles and of GDI objects
//     probe post N W L     posts message N with wParam W and lParam L to the log
//     probe cancel         presses the button of an open print job's box
//     probe turn N PAGES   the median seconds of N page turns, to and fro in the preview
//     probe release        lets go of the keys that an ended program left down
//
// The exit code is 1 when the window in question does not exist.

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "win32/handle.h"

#include <winternl.h>

namespace {

constexpr char kDialogClass[] = "#32770";

std::string TextOf(HWND window) {
    std::string text(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0) + 1, '\0');
    text.resize(
        SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    return text;
}

HWND FindDialog(std::string_view captionStart) {
    for (HWND dialog = nullptr; (dialog = FindWindowExA(nullptr, dialog, kDialogClass, nullptr));) {
        if (IsWindowVisible(dialog) && TextOf(dialog).starts_with(captionStart)) return dialog;
    }
    return nullptr;
}

void DescribeWindow(HWND window, HWND log) {
    RECT frame{};
    RECT client{};
    RECT logArea{};
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    GetWindowRect(log, &logArea);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&logArea), 2);
    std::cout << TextOf(window) << '\n'
              << frame.right - frame.left << ' ' << frame.bottom - frame.top << '\n'
              << (GetWindowLongA(window, GWL_STYLE) & WS_SYSMENU ? "menu" : "no menu") << '\n'
              << (EqualRect(&client, &logArea) ? "filled" : "not filled") << '\n';
}

size_t CountHandles(DWORD processId) {
    std::vector<std::byte> buffer(4 << 20);
    NtQuerySystemInformation(SystemHandleInformation, buffer.data(),
                             static_cast<ULONG>(buffer.size()), nullptr);
    const auto& all = *reinterpret_cast<const SYSTEM_HANDLE_INFORMATION*>(buffer.data());
    return std::ranges::count(std::span(all.Handle, all.Count), processId,
                              &SYSTEM_HANDLE_ENTRY::OwnerPid);
}

template <class T>
void ReadFrom(HANDLE process, uintptr_t address, std::span<T> values) {
    ReadProcessMemory(process, reinterpret_cast<void*>(address), values.data(), values.size_bytes(),
                      nullptr);
}

// Wine answers 0 to GetGuiResources, so this reads the 64-bit process's table of GDI handles.
size_t CountGdiObjects(DWORD processId) {
    struct Entry {
        uint64_t object;
        uint32_t owner;
        uint16_t generation;
        uint8_t type;  // 0 when the entry is free
        uint8_t flags;
        uint64_t user;
    };
    constexpr uintptr_t kTableInPeb = 0xF8;

    const ze::UniqueHandle process{OpenProcess(PROCESS_ALL_ACCESS, FALSE, processId)};
    PROCESS_BASIC_INFORMATION basics{};
    NtQueryInformationProcess(process.get(), ProcessBasicInformation, &basics, sizeof basics,
                              nullptr);
    uintptr_t table = 0;
    ReadFrom(process.get(), reinterpret_cast<uintptr_t>(basics.PebBaseAddress) + kTableInPeb,
             std::span(&table, 1));
    std::vector<Entry> entries(0x10000);
    ReadFrom(process.get(), table, std::span(entries));
    return std::ranges::count_if(entries, &Entry::type);
}

double TimePageTurns(HWND preview, int turns, int pages) {
    const HWND page = FindWindowExA(preview, nullptr, "TMETAFILE", nullptr);
    std::vector<std::chrono::duration<double>> times;
    for (int turn = 0; turn < turns; ++turn) {
        const auto began = std::chrono::steady_clock::now();
        SendMessageA(page, WM_KEYDOWN, turn / (pages - 1) % 2 == 0 ? VK_NEXT : VK_PRIOR, 0);
        SendMessageA(page, WM_PAINT, 0, 0);
        times.push_back(std::chrono::steady_clock::now() - began);
    }
    std::ranges::sort(times);
    return times.at(turns / 2).count();
}

bool Carry(const std::vector<std::string>& words) {
    const std::string& command = words.at(1);
    const auto number = [&](size_t index) { return std::stoi(words.at(index)); };
    if (command == "release") {
        for (const BYTE key : {VK_ESCAPE, VK_RETURN, VK_F4, VK_MENU}) {
            keybd_event(key, 0, KEYEVENTF_KEYUP, 0);
        }
        return true;
    }
    if (command == "box") {
        const HWND box = FindDialog("Attenzione");
        if (box) std::cout << TextOf(box) << '\n' << TextOf(GetDlgItem(box, 0xFFFF));
        return box != nullptr;
    }
    if (command == "cancel") {
        const HWND button = GetDlgItem(FindWindowA(kDialogClass, "ZE Zuzavez"), 201);
        if (button) SendMessageA(button, BM_CLICK, 0, 0);
        return button != nullptr;
    }
    if (command == "turn") {
        const HWND preview = FindWindowA("TWINDOW", nullptr);
        if (preview) std::cout << TimePageTurns(preview, number(2), number(3));
        return preview != nullptr;
    }

    if (command == "logs") {
        for (HWND window = nullptr;
             (window = FindWindowExA(nullptr, window, kDialogClass, nullptr));) {
            if (IsWindowVisible(window) && TextOf(window).starts_with("ZE Zuzavez 1"))
                std::cout << TextOf(FindWindowExA(window, nullptr, "Edit", nullptr));
        }
        return true;
    }

    const HWND window = FindDialog("ZE Zuzavez 1");
    if (!window) return false;
    const HWND log = FindWindowExA(window, nullptr, "Edit", nullptr);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (command == "log") std::cout << TextOf(log);
    if (command == "window") DescribeWindow(window, log);
    if (command == "objects")
        std::cout << CountHandles(processId) << ' ' << CountGdiObjects(processId);
    if (command == "post") PostMessageA(log, number(2), number(3), number(4));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    return Carry({argv, argv + argc}) ? 0 : 1;
}
