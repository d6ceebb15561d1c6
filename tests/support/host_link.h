// A symbolic link, to a file or a folder, both given by relative names. Wine can neither make nor
// remove one, but it shows the host's links, and can run the host's programs.
#pragma once

#include <algorithm>
#include <string>

#include "runtime/file_name.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "support/user.h"
#include "win32/code_page.h"
#include "win32/disk.h"
#include "win32/handle.h"
#include "win32/windows.h"

namespace ze {

class HostLink : Pinned {
public:
    enum Kind { kFile, kFolder };

    HostLink(const std::string& link, const std::string& target, Kind kind = kFolder)
        : HostLink(link, ANSITOWIDE(target), kind) {}

    // A target may bear a name that the code page cannot spell.
    HostLink(const std::string& link, const std::wstring& target, Kind kind = kFolder)
        : link_(link), kind_(kind) {
        const std::wstring name = ANSITOWIDE(link);
        CreateSymbolicLinkW(name.c_str(), target.c_str(),
                            kind == kFolder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0);
        if (!Exists()) RunOnHost(L"ln", L"-s \"" + target + L"\" \"" + name + L'"');
        user::WaitUntil([this] { return Exists(); }, ("the link " + link_).c_str());
    }

    // Wine would remove the folder that a link leads to, when it is empty, in place of the link.
    ~HostLink() {
        const bool onHost = RunOnHost(L"rm", L"-f \"" + ANSITOWIDE(link_) + L'"');
        if (!onHost && kind_ == kFolder) RemoveDirectoryA(link_.c_str());
        if (!onHost && kind_ == kFile) EraseFile(link_);
        user::WaitUntil([this] { return !Bears(); }, "the link to go");
    }

    // By a listing, which also shows names that end with a blank, and in wide texts, in which no
    // other name can look like this one.
    bool Exists() const { return Listed() == kExactly; }

    // Also where the link's target is missing, which shows in no listing under Wine: where no
    // entry bears the name in any case, and yet no file can be made new under it. A test makes
    // such a link to a file and erases that, since a file made under the name while the link is
    // on its way would stop the link.
    bool Bears() const {
        const Listing listed = Listed();
        if (listed != kNot) return listed == kExactly;
        const UniqueHandle made{CreateFileW(ANSITOWIDE(link_).c_str(), DELETE, 0, nullptr,
                                            CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr)};
        return !made && GetLastError() == ERROR_FILE_EXISTS;
    }

private:
    enum Listing { kNot, kInAnotherCase, kExactly };

    Listing Listed() const {
        const std::wstring name = ANSITOWIDE(NamePart(link_));
        WIN32_FIND_DATAW found;
        const UniqueFind search{
            FindFirstFileW((ANSITOWIDE(FolderPart(link_)) + L'*').c_str(), &found)};
        Listing listed = kNot;
        for (bool more{search}; more; more = FindNextFileW(search.get(), &found)) {
            if (name == found.cFileName) return kExactly;
            if (CompareStringOrdinal(name.c_str(), -1, found.cFileName, -1, true) == CSTR_EQUAL)
                listed = kInAnotherCase;
        }
        return listed;
    }

    static bool RunOnHost(const std::wstring& program, std::wstring arguments) {
        std::ranges::replace(arguments, L'\\', L'/');
        std::wstring command = program + L' ' + arguments;
        STARTUPINFOW startup{.cb = sizeof startup};
        PROCESS_INFORMATION process;
        if (CreateProcessW((LR"(Z:\bin\)" + program).c_str(), command.data(), nullptr, nullptr,
                           false, 0, nullptr, nullptr, &startup, &process)) {
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
            return true;
        }
        return false;
    }

    std::string link_;
    Kind kind_;
};

}  // namespace ze
