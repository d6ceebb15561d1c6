// Background brushes, which windows may share.
#pragma once

#include <memory>

#include "win32/handle.h"

namespace ze {

class TBrush {
public:
    static std::shared_ptr<TBrush> New(COLORREF nColor) {
        return std::make_shared<TBrush>(UniqueBrush(CreateSolidBrush(nColor)));
    }
    explicit TBrush(UniqueBrush brush) : brush_(std::move(brush)) {}

    HBRUSH hBrush() const { return brush_.get(); }

private:
    UniqueBrush brush_;
};

}  // namespace ze
