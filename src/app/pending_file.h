// A file that appears under its name complete and on the disk, or not at all.
//
// Until it is committed it bears a temporary name and is marked for deletion, so Windows removes
// it however the program ends, in whichever folder it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "win32/handle.h"

namespace ze {

class PendingFile {
public:
    // Nothing when no file of that full name and size can be made.
    static std::optional<PendingFile> Create(const std::string& fullName, size_t size);

    const std::string& Name() const { return name_; }

    // Answers a Windows error code. Never replaces a file that has taken the name meanwhile.
    [[nodiscard]] DWORD Commit(std::string_view contents);

private:
    PendingFile(std::string name, UniqueHandle file)
        : name_(std::move(name)), file_(std::move(file)) {}

    bool MarkForDeletion(bool marked);
    bool Resize(size_t size);
    bool Write(std::string_view contents);
    bool Flush();
    bool TakeName();

    std::string name_;
    UniqueHandle file_;
};

}  // namespace ze
