// The state of the user's session, which the application services and the data services share.
#pragma once

#include <optional>
#include <string>

#include "runtime/files.h"
#include "runtime/text.h"

namespace ze {

// The file in a session's folder that the session keeps open, and to itself, while it lives.
inline constexpr char kSessionMarker[] = "USER";

// The login fills this in, and the shut-down removes what it names.
struct UserSession {
    std::string userId = std::string(8, ' ');
    std::string folder;  // with a final backslash; may be empty
    FileHandle marker;

    // Without a folder of the session's, the temporary files of this process go to one of its own,
    // made on first need: not yet made, its path, or "" for the current folder where it failed.
    std::optional<std::string> ownFolder;
    FileHandle ownMarker;

    bool IsOpen() const { return !IsBlank(userId); }
};

inline UserSession userSession;

}  // namespace ze
