// A symbolic link, to a file or a folder, both given by relative names. Wine can neither make nor
// remove one, but it shows the host's links, and can run the host's programs.
#pragma once

#include <algorithm>
#include <string>

#include "runtime/file_name.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "support/user.h"
#include "win32/disk.h"
#include "win32/windows.h"

namespace ze {

class HostLink : Pinned {
public:
    enum Kind { kFile, kFolder };

    HostLink(const std::string& link, const std::string& target, Kind kind = kFolder)
        : link_(link), kind_(kind) {
        CreateSymbolicLinkA(link.c_str(), target.c_str(),
                            kind == kFolder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0);
        if (!Exists()) RunOnHost("ln", "-s " + target + " \"" + link + '"');
        user::WaitUntil([this] { return Exists(); }, "the link");
    }

    ~HostLink() {
        if (kind_ == kFolder ? !RemoveDirectoryA(link_.c_str()) : EraseFile(link_) != kOk) {
            RunOnHost("rm", "-f \"" + link_ + '"');
        }
        user::WaitUntil([this] { return !Exists(); }, "the link to go");
    }

    // By a listing, which also shows names that end with a blank.
    bool Exists() const {
        const auto entries = DIRECTORY(FolderPart(link_), {.folders = true, .hidden = true});
        return std::ranges::count(entries, NamePart(link_), &DirectoryEntry::name) > 0;
    }

private:
    static void RunOnHost(const std::string& program, const std::string& arguments) {
        std::string command = program + ' ' + STRTRAN(arguments, "\\", "/");
        STARTUPINFOA startup{.cb = sizeof startup};
        PROCESS_INFORMATION process;
        if (CreateProcessA((R"(Z:\bin\)" + program).c_str(), command.data(), nullptr, nullptr,
                           false, 0, nullptr, nullptr, &startup, &process)) {
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }

    std::string link_;
    Kind kind_;
};

}  // namespace ze
