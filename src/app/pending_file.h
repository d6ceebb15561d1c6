// A file that appears under its name complete and on the disk, or not at all.
//
// Until it is committed it bears a temporary name and is marked for deletion, so Windows removes
// it however the program ends, in whichever folder it is. All that while it also holds a claim of
// the final name, which no other pending file of that name can hold at once.
//
// It calls Windows itself, for what neither the runtime's file functions nor the file-system
// wrappers offer: a file marked for deletion while it is open, and renamed through its handle. The
// name that it is given is used as it stands, so the caller applies the name setting.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "win32/handle.h"

namespace ze {

class PendingFile {
public:
    // Nothing when no file of that full name and size can be made: when the name is taken (see
    // IsNameTaken), when another pending file of the name holds its claim, or when the name has
    // MAX_PATH characters or more.
    static std::optional<PendingFile> Create(const std::string& fullName, size_t size);

    const std::string& Name() const { return name_; }

    // Answers a Windows error code. Never replaces a file that has taken the name meanwhile.
    [[nodiscard]] DWORD Commit(std::string_view contents);

private:
    PendingFile(std::string name, UniqueHandle claim, UniqueHandle file)
        : name_(std::move(name)), claim_(std::move(claim)), file_(std::move(file)) {}

    bool MarkForDeletion();
    bool Resize(size_t size);
    bool Write(std::string_view contents);
    bool Flush();
    bool TakeName();

    std::string name_;
    UniqueHandle claim_;  // given up after the file, whose name then is taken or free for good
    UniqueHandle file_;
};

}  // namespace ze
