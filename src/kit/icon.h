// Icons and mouse cursors. One that cannot be loaded has a null handle.
#pragma once

#include <memory>
#include <string>

#include "win32/handle.h"

namespace ze {

// The module in which dialog templates and pictures are looked up.
inline HINSTANCE GETRESOURCES() { return GetModuleHandleA(nullptr); }

class TIcon {
public:
    // From the file of that name if there is one, otherwise from the resource.
    static std::shared_ptr<TIcon> New(const std::string& cName);
    explicit TIcon(UniqueIcon icon) : icon_(std::move(icon)) {}

    HICON hIcon() const { return icon_.get(); }

private:
    UniqueIcon icon_;
};

class TCursor {
public:
    static std::shared_ptr<TCursor> New(const std::string& cResName);
    explicit TCursor(UniqueIcon cursor) : cursor_(std::move(cursor)) {}

    HCURSOR hCursor() const { return cursor_.get(); }
    void End() { cursor_.reset(); }

private:
    UniqueIcon cursor_;
};

}  // namespace ze
