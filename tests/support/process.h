// Another process beside the test, which works in the same folders.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "runtime/files.h"
#include "support/user.h"
#include "win32/handle.h"

namespace ze {

// Runs in the current folder, and no longer than this object lives.
class Process {
public:
    explicit Process(const std::string& program, const std::string& arguments = "") {
        char path[MAX_PATH];
        GetFullPathNameA(program.c_str(), MAX_PATH, path, nullptr);
        std::string command = '"' + program + "\" " + arguments;
        STARTUPINFOA startup{.cb = sizeof startup};
        PROCESS_INFORMATION started{};
        EXPECT_TRUE(CreateProcessA(path, command.data(), nullptr, nullptr, false, 0, nullptr,
                                   nullptr, &startup, &started));
        CloseHandle(started.hThread);
        handle_.reset(started.hProcess);
    }

    ~Process() { Kill(); }

    DWORD id() const { return GetProcessId(handle_.get()); }
    bool HasEnded() const { return WaitForSingleObject(handle_.get(), 0) == WAIT_OBJECT_0; }

    void Kill() const {
        TerminateProcess(handle_.get(), 1);
        WaitForSingleObject(handle_.get(), INFINITE);
    }

    void AwaitEnd() const {
        user::WaitUntil([this] { return HasEnded(); }, "the end of the process");
    }

    // For a station, which writes this file when it is ready.
    std::string ReadyFile() const { return "READY" + std::to_string(id()); }
    void AwaitReady() const {
        user::WaitUntil([this] { return FILE(ReadyFile()); }, "the station");
    }

    // For a station that may stop at a message box instead: nothing once it is ready, or what the
    // box says.
    std::string AwaitReadyOrMessage() const {
        std::string message;
        user::WaitUntil(
            [&] {
                const HWND box = FindWindowA(nullptr, "Attenzione");
                if (box && IsWindowVisible(box)) message = user::BoxText(box);
                return !message.empty() || FILE(ReadyFile());
            },
            "the station");
        return message;
    }

private:
    UniqueHandle handle_;
};

// Lets the stations go on. Any thread may call it.
inline void ReleaseStations() { std::ofstream("RELEASE").flush(); }

}  // namespace ze
