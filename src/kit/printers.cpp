/*
 * Keeps the current printer as two global memory blocks, its settings and its names, which the
 * print dialog fills or replaces. PRNGETNAME fetches the system's default when there are no names
 * yet, and GETPRINTDEFAULT goes through it before it reads the settings. Printers opened by name
 * leave both blocks alone.
 */
#include "kit/printers.h"

#include <commdlg.h>

#include "kit/win_calls.h"
#include "runtime/scope.h"
#include "win32/ini.h"

namespace ze {
namespace {

// The current printer, in the form in which the common dialog takes and gives it.
UniqueGlobal currentMode;
UniqueGlobal currentNames;

// Holds a global block locked for the life of the object. The pointer from get() is valid only
// that long, and is null when there is no block to lock.
template <class Content>
class [[nodiscard]] Locked : Pinned {
public:
    explicit Locked(const UniqueGlobal& memory)
        : memory_(memory.get()), content_(static_cast<const Content*>(GlobalLock(memory_))) {}
    ~Locked() { GlobalUnlock(memory_); }

    const Content* get() const { return content_; }

private:
    HGLOBAL memory_;
    const Content* content_;
};

// The dialog may free the blocks that it is given and answer others.
bool RunPrintDialog(DWORD flags) {
    PRINTDLGA dialog{.lStructSize = sizeof dialog,
                     .hwndOwner = GetActiveWindow(),
                     .hDevMode = currentMode.release(),
                     .hDevNames = currentNames.release(),
                     .Flags = flags};
    // Takes back whatever handles the structure holds afterwards, on every way out, since the
    // globals gave up theirs above.
    const AtExit keep([&] {
        currentMode.reset(dialog.hDevMode);
        currentNames.reset(dialog.hDevNames);
    });
    return win::PrintDlgA(&dialog);
}

}  // namespace

std::string PRNGETNAME() {
    // PD_RETURNDEFAULT fills the blocks without showing a dialog.
    if (!currentNames) RunPrintDialog(PD_RETURNDEFAULT);
    if (!currentNames) return "";
    const Locked<DEVNAMES> names(currentNames);
    // The offset counts characters from the start of the block, which are bytes in the ANSI form.
    return reinterpret_cast<const char*>(names.get()) + names.get()->wDeviceOffset;
}

UniqueDc GETPRINTDEFAULT() {
    const std::string name = PRNGETNAME();
    if (name.empty()) return {};
    // The temporary lock lasts to the end of the full expression, so the settings stay in place
    // throughout CreateDCA.
    return UniqueDc(CreateDCA(nullptr, name.c_str(), nullptr, Locked<DEVMODEA>(currentMode).get()));
}

bool PRINTERSETUP() { return RunPrintDialog(PD_PRINTSETUP); }

UniqueDc PRINTERDCFROMNAME(const std::string& cDriver, const std::string& cDevice,
                           const std::string& cPort) {
    return UniqueDc(CreateDCA(cDriver.c_str(), cDevice.c_str(), cPort.c_str(), nullptr));
}

UniqueDc PrinterDc(const std::string& cDevice) {
    const std::string entry = GETPROFSTRING("Devices", cDevice);
    // Cuts from a position to the next comma: in "winspool,Ne00:,15,45", token(0) is "winspool"
    // and token(9) is "Ne00:". When no comma follows, the count is so large that substr runs to
    // the end.
    const auto token = [&entry](size_t from) {
        return entry.substr(from, entry.find(',', from) - from);
    };
    const size_t comma = entry.find(',');
    return PRINTERDCFROMNAME(token(0), cDevice, comma == std::string::npos ? "" : token(comma + 1));
}

bool STARTDOC(HDC hDC, const std::string& cName) {
    const DOCINFOA document{.cbSize = sizeof document, .lpszDocName = cName.c_str()};
    return win::StartDocA(hDC, &document) > 0;
}

POINT PRNOFFSET(HDC hDC) {
    return {GetDeviceCaps(hDC, PHYSICALOFFSETX), GetDeviceCaps(hDC, PHYSICALOFFSETY)};
}

}  // namespace ze
