#include "controls/multi_get.h"

#include "controls/dialog.h"
#include "support/window_fixture.h"

namespace ze {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Two fields. Neither has the read-only style, so what a read-only one refuses is the class's work.
class MultiGet : public WindowTest {
protected:
    void Open(TMultiGet::Args args) {
        args.nId = 101;
        args.bSetGet = Bind(text);
        args.bChange = [this](std::optional<int> nKey, LPARAM, TEditField&) {
            changes.push_back(nKey);
        };
        field = &TMultiGet::ReDefine(dialog, args);
        other = &TMultiGet::ReDefine(dialog, {.nId = 102, .bSetGet = Bind(otherText)});
        dialog->Activate({.lModal = false});
        user::AwaitWindow("Notes");
        user::Settle();
    }

    static std::pair<DWORD, DWORD> Selection(const TMultiGet& edit) {
        std::pair<DWORD, DWORD> range;
        edit.SendMsg(EM_GETSEL, reinterpret_cast<WPARAM>(&range.first),
                     reinterpret_cast<LPARAM>(&range.second));
        return range;
    }

    std::string text = "one\r\ntwo";
    std::string otherText = "other";
    std::vector<std::optional<int>> changes;
    const std::shared_ptr<TDialog> dialog = TDialog::New({.cResName = "NOTES"});
    TMultiGet* field = nullptr;
    TMultiGet* other = nullptr;
};

TEST_F(MultiGet, ReportsEachEditAndStoresItsTextWhenLeft) {
    Open({.nLen = 10});
    field->SendMsg(EM_SETSEL, 0, 0);
    user::Press(VK_DELETE);
    user::Press('H', VK_CONTROL);
    user::Press(VK_RETURN);
    user::Type("ab");  // the second is one too many
    EXPECT_EQ(field->GetText(), "\r\nane\r\ntwo");
    field->SendMsg(EM_SETSEL, 0, 2);
    field->SendMsg(WM_CLEAR);
    EXPECT_THAT(changes, ElementsAre(VK_DELETE, '\r', 'a', 'b', std::nullopt));
    EXPECT_EQ(text, "one\r\ntwo");

    user::Press(VK_TAB);
    EXPECT_EQ(text, "ane\r\ntwo");
    EXPECT_EQ(user::Focus(), other->hWnd);
    EXPECT_THAT(Selection(*other), Pair(0, 5));
}

TEST_F(MultiGet, ReadOnlyRefusesEveryChangeButCopies) {
    Open({.lReadOnly = true});
    field->SendMsg(EM_SETSEL, 0, 3);
    user::Press('C', VK_CONTROL);
    field->SendMsg(EM_SETSEL, 1, 6);
    user::Type("x");
    for (const int key : {VK_BACK, VK_RETURN, VK_DELETE}) user::Press(key);
    for (const UINT message : {WM_CUT, WM_PASTE, WM_CLEAR}) field->SendMsg(message);
    EXPECT_THAT(changes, ElementsAre());
    for (const int key : {'V', 'X'}) user::Press(key, VK_CONTROL);
    EXPECT_EQ(field->GetText(), "one\r\ntwo");

    user::Press(VK_TAB);
    user::Press('V', VK_CONTROL);
    EXPECT_EQ(other->GetText(), "one");
    user::Press(VK_TAB, VK_SHIFT);
    EXPECT_EQ(user::Focus(), field->hWnd);
    EXPECT_EQ(Selection(*field).first, Selection(*field).second);
}

TEST_F(MultiGet, ALongTextScrollsToItsEndAndIsClickedWhereItIs) {
    Open({});
    text.clear();
    for (int line = 0; line < 4000; ++line) text += "eighteen character\r\n";
    field->Refresh();
    EXPECT_EQ(field->SendMsg(EM_GETFIRSTVISIBLELINE), 0);
    field->Append("last");
    field->GoBottom();
    EXPECT_EQ(field->GetText(), text + "last");
    EXPECT_EQ(field->GetPos(), 80004);

    const LRESULT top = field->SendMsg(EM_GETFIRSTVISIBLELINE);
    EXPECT_GT(top, 3990);
    user::Click(field->hWnd, POINT{1, 4});
    EXPECT_THAT(Selection(*field), Pair(top * 20, top * 20));
}

TEST_F(MultiGet, MadeInAnOpenWindowStaysEmptyUntilRefreshed) {
    Open({});
    auto& late = TMultiGet::New(dialog, {.bSetGet = Bind(text), .lReadOnly = true, .lRight = true});
    EXPECT_EQ(late.GetText(), "");
    late.Refresh();
    EXPECT_EQ(late.GetText(), text);
    const LONG style = GetWindowLongA(late.hWnd, GWL_STYLE);
    EXPECT_EQ(style & (ES_READONLY | ES_RIGHT | ES_CENTER | WS_HSCROLL | WS_VSCROLL),
              ES_READONLY | ES_RIGHT | WS_VSCROLL);
}

}  // namespace
}  // namespace ze
