// The state of the user's session, which the application services and the data services share.
#pragma once

#include <string>

#include "runtime/files.h"
#include "runtime/text.h"

namespace ze {

// The file in a session's folder that the session keeps open, and to itself, while it lives.
inline constexpr char kSessionMarker[] = "USER";

// The login fills this in, and the shut-down removes what it names.
struct UserSession {
    std::string userId = std::string(8, ' ');
    std::string folder;  // with a final backslash; empty means the current folder
    FileHandle marker;

    bool IsOpen() const { return !IsBlank(userId); }
};

inline UserSession userSession;

}  // namespace ze
