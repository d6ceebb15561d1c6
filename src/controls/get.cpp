// A field's value: how it is shown, and how it is read back.
#include "controls/get.h"

#include "controls/typing_rules.h"

namespace ze {
namespace {

constexpr WPARAM kBullet = 149;
constexpr std::string_view kBlankDate = "  /  /  ";

}  // namespace

std::shared_ptr<TGet> TGet::Build(Parent oWnd, const Args& args) {
    auto field = Make<TGet>(oWnd, args);
    if (field->VarGet().IsNil()) field->VarPut("");
    field->cPicture = args.cPicture.value_or(field->VarGet().IsDate() ? "99/99/9999" : "");
    field->bChange = args.bChange;
    field->lReadOnly = args.lReadOnly;
    field->lPassword = args.lPassword;
    if (args.lPassword && !args.oFont) {
        field->oFont = TFont::New({.cFaceName = "Arial", .nHeight = -14, .lBold = true});
    }
    return field;
}

TGet& TGet::New(Parent oWnd, const Args& args) {
    auto field = Build(oWnd, args);
    const bool right = args.lRight.value_or(field->VarGet().IsNumber());
    field->nStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL |
                    (args.lCenter ? ES_CENTER : 0) | (right ? ES_RIGHT : 0) |
                    (args.lReadOnly ? ES_READONLY : 0) | (args.lNoBorder ? 0 : WS_BORDER);
    return Attach(field);
}

TGet& TGet::ReDefine(Parent oWnd, const Args& args) { return Declare(Build(oWnd, args)); }

void TGet::Default() {
    if (lPassword) SendMsg(EM_SETPASSWORDCHAR, kBullet);  // which also sets ES_PASSWORD
    SendMsg(EM_LIMITTEXT, GetLen());
    SetText("");  // or a text from the template would be kept as a bad date
    DispText();
}

int TGet::GetLen() const {
    const Value value = VarGet();
    return static_cast<int>(value.IsText() ? value.AsText().size() : Formatted().size());
}

bool TGet::BadDate() const {
    const std::string text = GetText();
    return !IsBlank(text) && !text.starts_with(kBlankDate) && CTOD(text).IsEmpty();
}

bool TGet::BadNumber() const { return Formatted().starts_with('*'); }

void TGet::DispText() {
    shown_.reset();
    const Value value = VarGet();
    if (value.IsDate() && BadDate()) return;
    const std::string text = DisplayText();
    SetText(text);
    if (value.IsDate() || value.IsNumber()) shown_ = {text, value};
}

std::string TGet::DisplayText() const {
    if (GetType() == Value::Type::kNumber) return NumberText();
    return GetType() == Value::Type::kText && !HasTemplates() ? RTRIM(Formatted()) : Formatted();
}

std::string TGet::NumberText() const {
    const Value value = VarGet();
    if (BadNumber()) {
        // When it was not typed here, the text at hand is that of another number.
        return TypedNumber(GetText()) == value.AsDouble() ? GetText() : ToText(value);
    }
    return ALLTRIM(editing_ ? TRANSFORM(value, ALLTRIM(STRTRAN(cPicture, "Z", ""))) : Formatted());
}

Value TGet::TypedValue() const {
    const std::string text = GetText();
    if (shown_ && shown_->text == text) return shown_->value;
    switch (GetType()) {
        case Value::Type::kText: return PADR(text, GetLen());
        case Value::Type::kDate: return CTOD(text);
        case Value::Type::kNumber: return TypedNumber(text);
        case Value::Type::kFlag: return text.starts_with('T');
        default: return VarGet();
    }
}

void TGet::Assign() { VarPut(TypedValue()); }

void TGet::BeginEditing() {
    if (std::exchange(editing_, true)) return;
    cTmpPic = cPicture;
    std::erase(cPicture, ',');
    if (GetType() == Value::Type::kNumber) insertKey_.emplace(VK_INSERT, [] {});
}

void TGet::EndEditing() {
    if (!std::exchange(editing_, false)) return;
    cPicture = cTmpPic;
    insertKey_.reset();
}

Reply TGet::GotFocus(HWND hWndLost) {
    BeginEditing();
    TEditField::GotFocus(hWndLost);
    DispText();
    SetSel(0, -1);
    return kUnhandled;
}

// A close check calls this while the field keeps the keyboard. The user may then go on typing, so
// the number must stay without its grouping characters.
Reply TGet::LostFocus(HWND hWndNew) {
    {
        const AtExit leave([this] {
            if (GetFocus() != hWnd) EndEditing();
        });
        TEditField::LostFocus(hWndNew);
    }
    DispText();
    return kUnhandled;
}

Reply TGet::Destroy() {
    EndEditing();
    return TEditField::Destroy();
}

}  // namespace ze
