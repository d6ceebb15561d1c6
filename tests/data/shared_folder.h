// A data folder in the working environment, with a small table and other processes that work in it.
#pragma once

#include <filesystem>

#include "data/bags.h"
#include "data/table_access.h"
#include "data/table_files.h"
#include "runtime/settings.h"
#include "services/environment.h"
#include "services/error_handler.h"
#include "services/messages.h"
#include "services/paths.h"
#include "services/user_session.h"
#include "support/message_boxes.h"
#include "support/process.h"
#include "support/window_fixture.h"

namespace ze {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using Texts = std::vector<std::string>;

inline std::string StationProgram() { return FolderPart(ProgramPath()) + "data_station.exe"; }
inline std::string ServerProgram() { return FolderPart(ProgramPath()) + R"(..\..\bin\SERVER.exe)"; }

// The texts of a window's controls, read without the help of its thread.
inline std::string TextIn(HWND window) {
    std::string text;
    for (const HWND child : Children(window)) {
        wchar_t wide[500];
        text.append(wide, wide + InternalGetWindowText(child, wide, 500));
    }
    return text;
}

class SharedFolderTest : public WindowTest {
protected:
    SharedFolderTest() {
        CREATEDIR("temp");
        SetEnvironmentVariableA("TEMP", FULLNAME("temp").c_str());
        ERRORSYS();
        INIT$();
    }

    ~SharedFolderTest() override {
        MSG quit;
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        POPMSG();
        DBCLOSEALL();
        SetEnvironmentVariableA("TEMP", realTemp_.c_str());
        EXPECT_THAT(boxes.TakeTexts(), IsEmpty());
    }

    // Leaves the table open and shared, in the order NAME. Its bag also has the order CITY.
    static void MakePeople() {
        DBGEN("PEOPLE", {{"NAME", FieldType::kCharacter, 8},
                         {"CITY", FieldType::kCharacter, 8},
                         {"CODICE", FieldType::kCharacter, 10}});
        DBOPEN({.cFile = "PEOPLE", .lShared = true});
        const std::pair<const char*, const char*> people[] = {{"ELIO", "ROMA"},
                                                              {"BICE", "PISA"},
                                                              {"DORA", "ROMA"},
                                                              {"ALDO", "BARI"},
                                                              {"CIRO", "PISA"}};
        for (const auto& [name, city] : people) {
            DBAPP();
            FIELDPUT("NAME", name);
            FIELDPUT("CITY", city);
        }
        DBUNLOCK();
        ORDBUILD({.cBag = "PEOPLE", .cTag = "NAME", .cKey = "FIELD -> NAME"});
        ORDBUILD({.cBag = "PEOPLE", .cTag = "CITY", .cKey = "CITY"});
        ORDSETFOCUS("NAME");
        DBGOTOP();
    }

    // The initials of the visible records.
    static std::string Initials() {
        std::string initials;
        for (DBGOTOP(); !DBEOF(); DBSKIP()) initials += FIELDGET("NAME").AsText().front();
        return initials;
    }

    static void SetScopes(const Value& top, const Value& bottom) { Scopes{top, bottom}.Apply(); }

    // Makes C:\TORQ until the end of the scope.
    static auto FixedLockFolder() {
        if (!CREATEDIR(R"(C:\TORQ)")) throw std::runtime_error("this computer has a real C:\\TORQ");
        return AtExit{[] { std::filesystem::remove_all(R"(C:\TORQ)"); }};
    }

    MessageBoxes boxes;

private:
    const std::string realTemp_ = SystemTempFolder();
    ScopedValue<Settings> ownSettings_{settings, {}};
    ScopedValue<ErrorHandler> ownHandler_{errorHandler, nullptr};
    ScopedValue<UserSession> noSession_{userSession, {}};
};

}  // namespace ze
