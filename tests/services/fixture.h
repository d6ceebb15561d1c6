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
#include "support/message_boxes.h"
#include "support/window_fixture.h"

namespace ze {

using testing::ElementsAre;
using testing::IsEmpty;
using Texts = std::vector<std::string>;

// A symbolic link to a folder, both given by relative names. Wine can neither make nor remove one,
// but it shows the host's links as such, and can run the host's programs.
class FolderLink : Pinned {
public:
    FolderLink(const std::string& link, const std::string& target) : link_(link) {
        CreateSymbolicLinkA(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY);
        if (!Exists()) RunOnHost("ln", "-s " + target + " \"" + link + '"');
        user::WaitUntil([this] { return Exists(); }, "the link");
    }

    ~FolderLink() {
        if (!REMOVEDIR(link_)) RunOnHost("rm", "-f \"" + link_ + '"');
        user::WaitUntil([this] { return !Exists(); }, "the link to go");
    }

private:
    // By a listing, which also shows names that end with a blank.
    bool Exists() const {
        const auto entries = DIRECTORY(FolderPart(link_), {.folders = true});
        return std::ranges::count(entries, NamePart(link_), &DirectoryEntry::name) > 0;
    }

    static void RunOnHost(const std::string& program, const std::string& arguments) {
        std::string command = program + ' ' + STRTRAN(arguments, "\\", "/");
        STARTUPINFOA startup{.cb = sizeof startup};
        PROCESS_INFORMATION process;
        CreateProcessA((R"(Z:\bin\)" + program).c_str(), command.data(), nullptr, nullptr, false, 0,
                       nullptr, nullptr, &startup, &process);
    }

    std::string link_;
};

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
