// Another process beside the test: browse_station, working on the table ROWS of the current folder,
// or of the folder given, which it has open once this object is made. It makes each change while
// this process waits.
#pragma once

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "win32/handle.h"
#include "win32/windows.h"

namespace ze {

class OtherStation {
public:
    explicit OtherStation(unsigned seed, const std::string& folder = "") {
        const std::string event = "grid-station-" + std::to_string(GetCurrentProcessId());
        go_.reset(CreateEventA(nullptr, false, false, (event + "-go").c_str()));
        done_.reset(CreateEventA(nullptr, false, false, (event + "-done").c_str()));
        char self[MAX_PATH];
        GetModuleFileNameA(nullptr, self, MAX_PATH);
        std::string program = self;
        program = program.substr(0, program.rfind('\\') + 1) + "browse_station.exe";
        std::string command = '"' + program + "\" " + std::to_string(seed) + ' ' + event;
        STARTUPINFOA startup{.cb = sizeof startup};
        PROCESS_INFORMATION started{};
        EXPECT_TRUE(CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, false, 0,
                                   nullptr, folder.empty() ? nullptr : folder.c_str(), &startup,
                                   &started));
        CloseHandle(started.hThread);
        process_.reset(started.hProcess);
        AwaitDone();
    }

    ~OtherStation() {
        TerminateProcess(process_.get(), 1);
        WaitForSingleObject(process_.get(), INFINITE);
    }

    // One at random, or the one that the words name (see station.cpp).
    void Change(const std::string& words = "") {
        if (!words.empty()) std::ofstream("CHANGE") << words;
        SetEvent(go_.get());
        AwaitDone();
    }

private:
    void AwaitDone() const {
        const HANDLE either[] = {done_.get(), process_.get()};
        ASSERT_EQ(WaitForMultipleObjects(2, either, false, 30'000), WAIT_OBJECT_0)
            << "the other station has stopped";
    }

    UniqueHandle go_, done_, process_;
};

}  // namespace ze
