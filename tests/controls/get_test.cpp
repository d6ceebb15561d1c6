#include "controls/get.h"

#include "controls/combo_box.h"
#include "fields_fixture.h"
#include "kit/button.h"
#include "runtime/settings.h"

namespace ze {
namespace {

class Get : public FieldsTest {
protected:
    // The field has the focus, and a plain one follows it.
    TGet& OpenField(Value initial, TGet::Args args = {}) {
        Renew();
        value = std::move(initial);
        changes = 0;
        args.nId = kEdit;
        args.bSetGet = Bind(value);
        args.bChange = [this](auto&&...) { ++changes; };
        auto& field = TGet::ReDefine(dialog, args);
        TGet::ReDefine(dialog, {.nId = kOtherEdit, .bSetGet = Bind(otherText)});
        Open();
        return field;
    }

    // "<" is the left arrow, "^" Home, "$" End and "~" Delete.
    static void Type(std::string_view keys) {
        constexpr std::array kNamed{VK_LEFT, VK_HOME, VK_END, VK_DELETE};
        for (const char key : keys) {
            const size_t named = std::string_view("<^$~").find(key);
            named < kNamed.size() ? user::Press(kNamed[named]) : user::Type({&key, 1});
        }
    }

    const ScopedValue<int> epoch{settings.epoch, 1980};
    Value value;
    std::string otherText = "other";
    int changes = 0;
};

TEST_F(Get, TypesByThePictureAndStoresWhenLeft) {
    const Value blanks = "     ";
    const Date christmas = Date::FromYmd(2020, 12, 25);
    const struct {
        Value initial;
        std::optional<std::string> picture;
        std::string keys;
        std::string typed;  // before the field is left
        Value stored;
        int changes;
    } cases[] = {
        {blanks, "@!", "abc", "ABC", "ABC  ", 3},
        {blanks, "@9", "1a23\b", "12", "12   ", 4},
        {blanks, "", "abcdefg", "abcde", "abcde", 7},
        {blanks, "AA-99", "1ab1x2", "ab-12", "ab-12", 4},
        {"ab-12", "AA-99", "^x", "xb-12", "xb-12", 1},
        {"ac  ", "XXXX", "$<b^\b", "abc", "abc ", 1},
        {"abcd", "XXXX", "\b", "", "    ", 1},
        {{}, "", "lost", "lost", "", 4},
        {Date{}, {}, "25x12207", "25/12/20", christmas, 7},
        {Date{}, {}, "25\b", "2 /  /  ", Date{}, 3},
        {christmas, {}, "^\b~", "25/12/20", christmas, 1},
        {christmas, {}, "~", "  /  /  ", Date{}, 1},
        {christmas, {}, "\b", "  /  /  ", Date{}, 1},
        {Date{}, {}, "25<x", "25/x /  ", Date{}, 3},
        {0, "999.99", "1.a,5", "1,5", 1.5, 3},
        {0, "999.99", "--1-2^3", "-12", -12, 3},
        {12.5, "99.9", "$\b,7", "12.7", 12.7, 2},
        {12.5, "99.9", ",7", ",7", 0.7, 2},
        {12, "$999", "$3", "$ 12", 12, 1},
        {12, "$999", "$\b3", "$ 13", 13, 2},
        {false, "", "xtf", "T", true, 1},
        {true, "", "\bf", "F", false, 2},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.picture.value_or("date") + " " + test.keys);
        const auto& field = OpenField(test.initial, {.cPicture = test.picture});
        Type(test.keys);
        EXPECT_EQ(field.GetText(), test.typed);
        EXPECT_EQ(changes, test.changes);
        user::Press(VK_TAB);
        EXPECT_EQ(value, test.stored) << ToText(value);
    }
}

TEST_F(Get, NeverMisreadsItsOwnDisplay) {
    auto& field = OpenField(0, {.cPicture = "@EZ 999,999.99"});
    EXPECT_EQ(field.GetText(), "0,00");
    user::Type("\t");
    EXPECT_EQ(field.GetText(), "");

    field.SetFocus();
    user::Type("1234.5");
    field.LostFocus(nullptr);  // as a close check does
    EXPECT_EQ(value, 1234.5);
    Type("$\b7\t");
    EXPECT_EQ(value, 1234.57);
    EXPECT_EQ(field.GetText(), "1.234,57");
    field.LostFocus(nullptr);
    EXPECT_EQ(value, 1234.57);
    EXPECT_EQ(field.cPicture, "@EZ 999,999.99");

    // Passing through changes nothing, whatever the display has left out.
    for (const Value& kept : {Value(1.256), Value(123456), Value(Date::FromYmd(1940, 6, 10))}) {
        OpenField(kept, {.cPicture = kept.IsDate() ? "99/99/99" : "9.99"});
        user::Press(VK_TAB);
        EXPECT_EQ(value, kept);
    }
}

TEST_F(Get, KeepsABadDateOrNumberOnDisplay) {
    auto& date = OpenField(Date::FromYmd(2020, 1, 1));
    Type("~");
    EXPECT_FALSE(date.BadDate());
    user::Type("310220\t");
    EXPECT_TRUE(date.BadDate());
    EXPECT_EQ(date.GetText(), "31/02/20");
    EXPECT_EQ(value, Date{});

    auto& number = OpenField(5, {.cPicture = "99.9"});
    EXPECT_FALSE(number.BadNumber());
    user::Type("1234\t");
    EXPECT_TRUE(number.BadNumber());
    EXPECT_EQ(number.GetText(), "1234");
    EXPECT_EQ(value, 1234);
}

TEST_F(Get, OnlyAPlainTextTakesTheClipboard) {
    OpenField("12");
    user::Press('C', VK_CONTROL);
    const struct {
        Value initial;
        TGet::Args args;
        std::string afterPaste;
    } cases[] = {
        {"abcde", {}, "12"},
        {"abcde", {.lReadOnly = true}, "abcde"},
        {"ab-34", {.cPicture = "AA-99"}, "ab-34"},
        {Date{}, {}, "  /  /  "},
        {77, {}, "77"},
    };
    for (const auto& test : cases) {
        for (const auto& [key, modifier] :
             {std::pair<int, int>{'V', VK_CONTROL}, {VK_INSERT, VK_SHIFT}}) {
            const auto& field = OpenField(test.initial, test.args);
            user::Press(key, modifier);
            EXPECT_EQ(field.GetText(), test.afterPaste);
        }
    }
    EXPECT_TRUE(SETKEY(VK_INSERT));
    dialog->End();
    EXPECT_FALSE(SETKEY(VK_INSERT)) << "the binding outlived the number field";
}

TEST_F(Get, ReadOnlyRefusesKeysUnlessItMayBeCleared) {
    auto& field = OpenField("ab-12", {.cPicture = "AA-99", .lReadOnly = true});
    field.cCode = "007";
    Type("x\b~");
    EXPECT_EQ(field.GetText(), "ab-12");
    EXPECT_EQ(changes, 0);

    field.lDelete = true;
    Type("$\b");
    EXPECT_EQ(field.GetText(), "  -  ");
    EXPECT_EQ(value, "     ");
    EXPECT_EQ(field.cCode, "");
    EXPECT_EQ(changes, 1);
}

TEST_F(Get, APasswordIsStoredButNotShown) {
    auto& field = OpenField("     ", {.lPassword = true});
    user::Type("ab");
    field.SendMsg(WM_CHAR, 0xE8);
    user::Type("\t");
    EXPECT_EQ(value, "ab\xE8  ");
    Screenshot(dialog->hWnd, "password");
    const Pixels shown(field.hWnd);
    value = "WWW  ";
    field.Refresh();
    user::Settle();
    EXPECT_TRUE(Pixels(field.hWnd) == shown);
}

TEST_F(Get, EnterStoresAndPressesTheDefaultButtonIfTheFieldIsValid) {
    std::vector<std::string> confirmed;
    std::vector<int> keys;
    std::string name = "    ";
    auto& field = TGet::ReDefine(
        dialog,
        {.nId = kEdit, .bSetGet = Bind(name), .bValid = [&](TWindow&) { return !IsBlank(name); }});
    field.bKeyDown = [&](int nKey, LPARAM) { return keys.push_back(nKey), 0; };
    TButton::ReDefine(dialog, {.nId = kConfirm, .bAction = [&] { confirmed.push_back(name); }});
    Open();

    user::Type("\r");
    EXPECT_EQ(user::Focus(), field.hWnd);
    user::Type("a\r");
    EXPECT_THAT(confirmed, testing::ElementsAre("a   "));
    EXPECT_THAT(keys, testing::ElementsAre(VK_RETURN, 'A', VK_RETURN));
    field.SetFocus();
    user::Press(VK_ESCAPE);
    EXPECT_TRUE(dialog->IsEnded());
}

TEST_F(Get, NoKeyGetsABadTextPastItsCheckToTheConfirmButton) {
    std::vector<std::string> confirmed;
    std::string name = "good";
    const auto check = [&](TWindow&) {
        SYSREFRESH();  // as the message box of a complaint would
        return name != "bad ";
    };
    TGet::ReDefine(dialog, {.nId = kEdit, .bSetGet = Bind(otherText)});
    auto& field =
        TGet::ReDefine(dialog, {.nId = kOtherEdit, .bSetGet = Bind(name), .bValid = check});
    auto& confirm =
        TButton::ReDefine(dialog, {.nId = kConfirm, .bAction = [&] { confirmed.push_back(name); }});
    auto& next = TComboBox::ReDefine(dialog, {.nId = kDropList, .bSetGet = Bind(otherText)});
    Open();

    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Enter", [] { user::Press(VK_RETURN); }},
        {"Enter that leads to a cancelling control",
         [&] {
             const ScopedValue cancelling(next.lCancel, true);
             user::Press(VK_RETURN);
         }},
        {"the mnemonic", [] { user::Press('C', VK_MENU); }},
        {"a command that moves no focus",
         [&] { dialog->SendMsg(WM_COMMAND, kConfirm, reinterpret_cast<LPARAM>(confirm.hWnd)); }},
    };
    for (const auto& [way, press] : ways) {
        SCOPED_TRACE(way);
        field.SetFocus();
        for (const char* text : {"bad", "good"}) {
            field.SetSel(0, -1);
            user::Type(text);
            EXPECT_EQ(field.GetText(), text);
            press();
        }
        EXPECT_THAT(std::exchange(confirmed, {}), testing::ElementsAre("good"));
    }
}

TEST_F(Get, AnAbandonWhileLeavingStillEndsTheEditing) {
    auto& field = OpenField(1234, {.cPicture = "9,999"});
    field.bLostFocus = [](TWindow&, HWND) { throw Abandon{}; };
    EXPECT_THROW(dialog->GoNextCtrl(field.hWnd), Abandon);
    EXPECT_EQ(field.cPicture, "9,999");
    EXPECT_FALSE(SETKEY(VK_INSERT));
}

}  // namespace
}  // namespace ze
