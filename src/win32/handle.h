// Owners of Windows handles.
#pragma once

#include <utility>

#include "win32/windows.h"

namespace ze {

// `Closer` is a function object that releases a handle. An empty owner holds null.
template <class Handle, class Closer>
class Unique {
public:
    Unique() = default;
    explicit Unique(Handle handle) : handle_(OrNull(handle)) {}
    Unique(Unique&& other) noexcept : handle_(other.release()) {}
    Unique& operator=(Unique&& other) noexcept {
        reset(other.release());
        return *this;
    }
    ~Unique() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

    [[nodiscard]] Handle release() { return std::exchange(handle_, nullptr); }
    void reset(Handle handle = nullptr) {
        if (const Handle old = std::exchange(handle_, OrNull(handle))) Closer{}(old);
    }

private:
    static Handle OrNull(Handle handle) {
        return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
    }

    Handle handle_ = nullptr;
};

// The address of an imported function is no constant, so each closer wraps its call in a type.
#define ZE_CLOSER(Name, Function)                                \
    struct Name {                                                \
        void operator()(auto handle) const { Function(handle); } \
    }

ZE_CLOSER(HandleCloser, CloseHandle);
ZE_CLOSER(FindCloser, FindClose);
ZE_CLOSER(GlobalCloser, GlobalFree);
ZE_CLOSER(GdiCloser, DeleteObject);
ZE_CLOSER(DcCloser, DeleteDC);
ZE_CLOSER(MetaFileCloser, DeleteMetaFile);
ZE_CLOSER(EnhMetaFileCloser, DeleteEnhMetaFile);
ZE_CLOSER(IconCloser, DestroyIcon);
ZE_CLOSER(MenuCloser, DestroyMenu);
ZE_CLOSER(WindowCloser, DestroyWindow);
#undef ZE_CLOSER

using UniqueHandle = Unique<HANDLE, HandleCloser>;
using UniqueFind = Unique<HANDLE, FindCloser>;
using UniqueGlobal = Unique<HGLOBAL, GlobalCloser>;
using UniqueBitmap = Unique<HBITMAP, GdiCloser>;
using UniqueBrush = Unique<HBRUSH, GdiCloser>;
using UniqueFont = Unique<HFONT, GdiCloser>;
using UniquePen = Unique<HPEN, GdiCloser>;
using UniqueDc = Unique<HDC, DcCloser>;
using UniqueMetaFile = Unique<HMETAFILE, MetaFileCloser>;
using UniqueEnhMetaFile = Unique<HENHMETAFILE, EnhMetaFileCloser>;
using UniqueIcon = Unique<HICON, IconCloser>;
using UniqueMenu = Unique<HMENU, MenuCloser>;
using UniqueWindow = Unique<HWND, WindowCloser>;

}  // namespace ze
