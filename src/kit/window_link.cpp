// The tie between the system's windows and their objects.
#include <unordered_map>
#include <unordered_set>

#include "kit/callback.h"
#include "kit/pump.h"
#include "kit/win_calls.h"
#include "kit/window.h"

namespace ze {
namespace {

struct LinkEntry {
    std::weak_ptr<TWindow> object;  // expired while its destructor destroys the window
    WNDPROC previous;
};

// Never destroyed: a static object's window may still get messages while the program ends.
auto& links = *new std::unordered_map<HWND, LinkEntry>;
auto& objects = *new std::unordered_set<TWindow*>;

// Keeps an object and its owners alive. Empty when any of them is already being destroyed.
std::vector<std::shared_ptr<TWindow>> Lineage(TWindow* object) {
    std::vector<std::shared_ptr<TWindow>> lineage;
    for (; object; object = object->oWnd) {
        lineage.push_back(object->weak_from_this().lock());
        if (!lineage.back()) return {};
    }
    return lineage;
}

// News that the system's own procedure must have, even when the object has failed over it.
bool IsNotice(UINT nMsg) {
    return nMsg == WM_SETFOCUS || nMsg == WM_KILLFOCUS || nMsg == WM_DESTROY;
}

}  // namespace

TWindow::TWindow() { objects.insert(this); }

TWindow::~TWindow() {
    if (hWnd) DestroyWindow(hWnd);
    objects.erase(this);
    for (TWindow* other : objects) {
        if (other->oWnd == this) other->oWnd = nullptr;
    }
}

TWindow* WindowOf(HWND hWnd) {
    const auto link = links.find(hWnd);
    return link == links.end() ? nullptr : link->second.object.lock().get();
}

void TWindow::Register(UINT nClassStyle) {
    const std::string name = ClassName();
    // Global, so that a template from another module can name it too.
    const WNDCLASSA windowClass{.style = nClassStyle | CS_GLOBALCLASS,
                                .lpfnWndProc = DefWindowProcA,
                                .hInstance = GetModuleHandleA(nullptr),
                                .hCursor = LoadCursorA(nullptr, IDC_ARROW),
                                .hbrBackground = GetSysColorBrush(COLOR_WINDOW),
                                .lpszClassName = name.c_str()};
    RegisterClassA(&windowClass);  // refused, and rightly, from the second time on
    paintsItself_ = true;
}

void TWindow::Link() {
    nOldProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    links[hWnd] = {weak_from_this(), nOldProc};
}

LRESULT TWindow::CallOldProc(UINT nMsg, WPARAM nWParam, LPARAM nLParam) const {
    return hWnd ? win::CallWindowProcA(nOldProc, hWnd, nMsg, nWParam, nLParam) : 0;
}

LRESULT CALLBACK TWindow::Procedure(HWND hWnd, UINT nMsg, WPARAM nWParam, LPARAM nLParam) {
    const auto link = links.find(hWnd);
    if (link == links.end()) return DefWindowProcA(hWnd, nMsg, nWParam, nLParam);
    const WNDPROC previous = link->second.previous;
    const std::shared_ptr<TWindow> object = link->second.object.lock();
    const auto lineage = Lineage(object.get());

    if (nMsg == WM_NCDESTROY) {
        links.erase(link);
        UnregisterDialog(hWnd);
        if (object) object->hWnd = nullptr;
    } else if (!lineage.empty()) {
        Reply reply;
        if (!RunCallback([&] { reply = object->HandleEvent(nMsg, nWParam, nLParam); })) {
            // A paint that stayed pending would fail again and again.
            if (nMsg == WM_PAINT) ValidateRect(hWnd, nullptr);
            if (!IsNotice(nMsg)) return 0;
        }
        if (reply || !object->hWnd) return reply.value_or(0);
    }
    return CallWindowProcA(previous, hWnd, nMsg, nWParam, nLParam);
}

}  // namespace ze
