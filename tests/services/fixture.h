// What the tests of the services share.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/files.h"
#include "runtime/settings.h"
#include "services/file_calls.h"
#include "services/user_session.h"
#include "support/host_link.h"
#include "support/message_boxes.h"
#include "support/window_fixture.h"

namespace ze {

using testing::ElementsAre;
using testing::IsEmpty;
using Texts = std::vector<std::string>;

// An empty current folder on the real disk, no session, and somebody to answer message boxes.
class ServicesTest : public WindowTest {
protected:
    // Creates files that hold their own names, and the folders that they lie in.
    static void Make(const Texts& files) {
        for (const std::string& file : files) {
            std::filesystem::create_directories(FULLNAME(FolderPart(file) + '.'));
            if (!file.ends_with('\\')) MEMOWRIT(file, file);
        }
    }

    // Every name below a folder, sorted; folders end with a backslash.
    static Texts Tree(const std::string& folder = "") {
        Texts names;
        for (const auto& entry : DIRECTORY(folder, {true, true, true})) {
            if (entry.name == "." || entry.name == "..") continue;
            const std::string name = entry.name + (entry.isFolder ? "\\" : "");
            names.push_back(name);
            if (!entry.isFolder || entry.isLink) continue;
            for (const std::string& inner : Tree(folder + name)) names.push_back(name + inner);
        }
        std::ranges::sort(names);
        return names;
    }

    ScopedValue<Settings> ownSettings{settings, {}};
    ScopedValue<UserSession> noSession{userSession, {}};
    MessageBoxes boxes;
};

}  // namespace ze
