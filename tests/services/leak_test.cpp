/*
 * Opens and closes a dialog with many kinds of control, and the wait popup, over and over, and
 * checks that windows, GDI objects and handles are given back. A census is taken after a few
 * warming rounds and again after the counted ones. The two must be equal, so one object left
 * behind by one round is enough to fail. Another test creates one thing of each sort, to show that
 * the census would notice it.
 */
#include "controls/bitmap_button.h"
#include "controls/combo_box.h"
#include "controls/folder.h"
#include "controls/get.h"
#include "controls/image.h"
#include "controls/multi_get.h"
#include "controls/scroll_bar.h"
#include "controls/status_bar.h"
#include "kit/list_box.h"
#include "kit/picture_controls.h"
#include "kit/progress.h"
#include "kit/radio_menu.h"
#include "kit/say.h"
#include "services/close_check.h"
#include "services/fixture.h"
#include "services/messages.h"
#include "support/bitmap_file.h"

namespace ze {
namespace {

struct Census {
    int windows = 0;
    int drawingObjects = 0;
    int handles = 0;

    bool operator==(const Census&) const = default;
    friend void PrintTo(const Census& c, std::ostream* out) {
        *out << c.windows << " windows, " << c.drawingObjects << " GDI objects, " << c.handles
             << " handles";
    }
};

// Recursive count of the windows below parent. FindWindowExA goes on from the child found last,
// and null ends the walk. A window of another thread is passed over together with what lies below
// it.
int WindowsOfThisThread(HWND parent) {
    int count = 0;
    for (HWND child = nullptr; (child = FindWindowExA(parent, child, nullptr, nullptr));) {
        if (GetWindowThreadProcessId(child, nullptr) != GetCurrentThreadId()) continue;
        count += 1 + WindowsOfThisThread(child);
    }
    return count;
}

// Wine keeps no counts, so every possible handle is tried.
Census TakeCensus() {
    // Message-only windows do not lie below the desktop, so they need a walk of their own.
    Census census{.windows =
                      WindowsOfThisThread(GetDesktopWindow()) + WindowsOfThisThread(HWND_MESSAGE)};
    for (UINT_PTR value = 1; value < 0x10000; ++value) {
        const auto handle = reinterpret_cast<HANDLE>(value);
        DWORD flags;
        if (GetObjectType(handle) != 0) ++census.drawingObjects;
        // Kernel handles are multiples of four, so the other values are not asked about; a handle
        // of 0x2000 or more would go uncounted.
        if (value % 4 == 0 && value < 0x2000 && GetHandleInformation(handle, &flags))
            ++census.handles;
    }
    // Where the system does keep a count, an object can enter the sum twice. That does not matter
    // here, as a census is only compared with another census.
    census.drawingObjects += GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    return census;
}

void AddResourceControls(TDialog& dialog, std::string& text, int& option) {
    TGet::ReDefine(dialog, {.nId = 101, .bSetGet = Bind(text)});
    TGet::ReDefine(dialog, {.nId = 102, .bSetGet = Bind(text), .lPassword = true});
    TComboBox::ReDefine(dialog, {.nId = 103, .bSetGet = Bind(text)});
    TMultiGet::ReDefine(dialog, {.nId = 104, .bSetGet = Bind(text)});
    TSay::ReDefine(dialog, {.nId = 105, .cCaption = "Etichetta", .oFont = TFont::New({})});
    TRadMenu::ReDefine(dialog, {.aIds = {106, 107}, .bSetGet = Bind(option)});
    TScrollBar::ReDefine(dialog, {.nId = 108, .nMax = 10});
    TBitmap::ReDefine(dialog, {.nId = 109, .cResName = "PRINT", .lTransparent = true});
    TImage::ReDefine(
        dialog,
        {.nId = 110, .cImgFile = "image.bmp", .lAdjust = true, .oCursor = TCursor::New("ZOOM")});
    TBtnBmp::ReDefine(dialog, {.nId = 111, .cResName = "OK", .cToolTip = "Conferma"});
    BindConfirmButton(dialog);
}

bool AddOtherControls(TWindow& dialog) {
    TBtnBmp::NewBar(TBar::New(dialog, {}), {.cResName = "CANCEL"});
    TMsgBar::New(dialog,
                 {.cMsg = "Pronto", .lClock = true, .lDate = true, .lKbd = true, .l2007 = true});
    TFolder& tabs = TFolder::New(
        dialog,
        {.nRow = 45, .nCol = 180, .aPrompts = {"Uno", "Due"}, .nWidth = 200, .nHeight = 120});
    TListBox::New(tabs.aDialogs[0], {.nRow = 8, .nCol = 8, .aItems = {"Bari", "Roma"}});
    TProgress::New(dialog, {.nRow = 180, .nCol = 180, .nWidth = 200, .nHeight = 16}).SetPos(40);
    TIconControl::New(dialog, {.nRow = 210, .nCol = 180, .hIcon = LoadIconA(nullptr, IDI_WARNING)});
    return true;
}

void ShowEverything(bool takePicture) {
    // Both variables are declared before the dialog, and so outlive the controls bound to them.
    std::string text = "Testo";
    int option = 1;
    const auto dialog =
        NewPlainDialog({.cCaption = "Tutto",
                        .cResName = "EVERYTHING",
                        .oIcon = "ICONA",
                        .aGradColors = {{1, RGB(255, 255, 255), RGB(200, 210, 230)}}});
    AddResourceControls(*dialog, text, option);
    dialog->bStart = [&] {
        // Paints the window and its children before going on; otherwise the dialog could close
        // unpainted, and what painting creates would escape the count.
        RedrawWindow(dialog->hWnd, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        dialog->FindControl(111)->CheckToolTip();
        if (takePicture) {
            user::Settle();
            Screenshot(dialog->hWnd, "every_control");
        }
        // Ends the dialog from within its own start block, as no user is there to close it and let
        // Activate return.
        dialog->FindControl(201)->Click();
    };
    dialog->Activate(
        {.lCentered = true, .bValid = CloseCheck(*dialog, false), .bInit = AddOtherControls});
    EXPECT_TRUE(WasConfirmed(*dialog));
}

class Leaks : public ServicesTest {
protected:
    // The first rounds fill the system's own caches.
    static void ExpectNoneIn(int rounds, const std::function<void()>& round) {
        for (int i = 0; i < 3; ++i) round();
        const Census before = TakeCensus();
        for (int i = 0; i < rounds; ++i) round();
        EXPECT_EQ(TakeCensus(), before);
    }
};

TEST_F(Leaks, WouldBeCounted) {
    const Census before = TakeCensus();
    const UniqueWindow window(
        CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr));
    const UniqueBrush brush(CreateSolidBrush(1));
    const UniqueHandle event(CreateEventA(nullptr, false, false, nullptr));
    const Census after = TakeCensus();
    // Greater, not one more: a brush may be counted twice, and the system may create things of its
    // own on the way.
    EXPECT_GT(after.windows, before.windows);
    EXPECT_GT(after.drawingObjects, before.drawingObjects);
    EXPECT_GT(after.handles, before.handles);
}

TEST_F(Leaks, NoneFromADialogThatHoldsEveryControl) {
    WriteKeyedBitmap("image.bmp", {2, 2}, kRed);
    // The picture is taken in a round outside the count, so that what a screenshot needs does not
    // enter the comparison.
    ShowEverything(true);
    ExpectNoneIn(200, [] { ShowEverything(false); });
}

TEST_F(Leaks, NoneFromTheWaitPopup) {
    ExpectNoneIn(10, [] {
        POPMSG({.cText = "Attendere", .nMin = 0, .nMax = 1});
        POPMSG();
        POPMSG({.lPageMode = true});
        POPMSG();
    });
}

}  // namespace
}  // namespace ze
