#include "data/drop_down.h"

#include "browse/grid.h"
#include "controls/dialog.h"
#include "controls/get.h"
#include "data/bags.h"
#include "data/key_search.h"
#include "data/table_access.h"
#include "data/views.h"
#include "kit/button.h"
#include "kit/callback.h"
#include "kit/pump.h"
#include "kit/window_handles.h"
#include "runtime/errors.h"
#include "runtime/numbers.h"
#include "services/area_close.h"
#include "services/close_check.h"

namespace ze {
namespace {

// In screen pixels: below the field, or above it where the screen ends.
RECT PlaceOfList(const ComboArgs& args) {
    constexpr int kCaption = 26;  // from the outer corner of a dialog to its client area
    constexpr int kFrame = 3;
    constexpr int kLineHeight = 15;
    constexpr int kFieldHeight = 25;
    constexpr int kBottomMargin = 10;

    const TWindow& parent = *args.oGet.oWnd;
    const RECT window = GETWNDRECT(parent.hWnd);
    const RECT field = RectInParent(args.oGet.hWnd);
    const int right = args.oBtn ? RectInParent(args.oBtn->hWnd).right : field.right;
    const int height = (args.nRows + 1) * kLineHeight + 2;
    int width = args.nWidth.value_or(right - field.left - 5);
    int top = window.top + field.bottom + kCaption;
    int left = window.left + field.left + kFrame;

    if (top + height + kBottomMargin > Height(GETWNDRECT(GetDesktopWindow()))) {
        top -= height + kFieldHeight;
    }
    // A folder's page has neither a caption nor a frame.
    if (parent.oWnd && parent.oWnd->ClassName().starts_with("TFOLDER")) {
        top -= kCaption;
        left -= kFrame;
        --width;
    }
    return {left, top, left + width, top + height};
}

void OpenTable(const ComboArgs& args) {
    DBOPEN({.cFile = args.cTable, .cAlias = GETNEWALIAS(), .lShared = true});
    if (!args.cBag.empty()) ORDADD(args.cBag);

    const bool isScoped = !IsBlank(args.cScope);
    if (!isScoped && IsBlank(args.cFilter) && IsBlank(args.cKey)) return;
    if (isScoped) {
        ORDSCOPE(Scope::kTop, args.cScope);
        ORDSCOPE(Scope::kBottom, args.cScope);
        DBGOTOP();
    }
    DBCLEARVIEW(true);
    DBSETVIEW({.cFor = IsBlank(args.cFilter) ? ".T." : args.cFilter,
               .cKey = args.cKey,
               .lUnique = !isScoped && (args.lUnique || ORDISUNIQUE()),
               .lCurrent = isScoped});
}

// Whether the expression is just the name of a memo field, with or without an alias.
bool NamesMemo(std::string_view cField) {
    const size_t arrow = cField.rfind("->");
    const int field = FIELDPOS(ALLTRIM(cField.substr(arrow == cField.npos ? 0 : arrow + 2)));
    return field != 0 && DBSTRUCT()[field - 1].type == FieldType::kMemo;
}

void Put(TGet& oGet, const Value& value) {
    oGet.VarPut(value);
    oGet.Refresh();
}

DWORD TimeOfLastInput() {
    LASTINPUTINFO input{.cbSize = sizeof input};
    GetLastInputInfo(&input);
    return input.dwTime;
}

// The list over the table that is open in the selected work area.
class DropDown : Pinned {
public:
    explicit DropDown(const ComboArgs& args)
        : args_(args), field_(args.cField), isMemo_(NamesMemo(args.cField)) {}

    void GoToMatch(const Value& value) const {
        if (!EMPTY(value) && !Find(value)) DBGOTOP();
    }

    // Answers whether the user made a choice. The table then stands on it.
    bool Run() {
        const RECT place = PlaceOfList(args_);
        const auto window = NewPlainDialog({.nTop = place.top,
                                            .nLeft = place.left,
                                            .nBottom = place.bottom,
                                            .nRight = place.right,
                                            .nStyle = WS_POPUP | WS_BORDER,
                                            .lPixels = true});
        const auto never = [] { return false; };
        TButton::New(window, {.nRow = RowToPixels(-1), .nCol = ColumnToPixels(-1), .bWhen = never});
        TWBrowse& grid = AddGrid(*window);
        KEYSEARCH();

        window->bStart = [&] {
            window->bValid = [&grid](TWindow&) {
                grid.cAlias.clear();
                return true;
            };
            grid.Move(0, 0, Width(place) - 2, Height(place) - 2);
            grid.aColSizes = {Width(place) - 14};
            STABILIZE(grid);
        };
        const auto init = [&](TWindow& self) {
            // A template gives the size only to the nearest dialog unit.
            self.SetSize(Width(place), Height(place));
            inputAtOpening_ = TimeOfLastInput();
            return true;
        };
        if (args_.oBtn) args_.oBtn->Disable();
        window->Activate({.bValid = CloseCheck(*window, false), .lModal = false, .bInit = init});
        STOPUNTIL([&] { return window->IsEnded(); });
        return chosen_;
    }

    // Whichever area the program's windows have selected meanwhile.
    Value Evaluate(const Expression& expression) const {
        const AreaScope inTable(area_);
        return EvaluateInArea(expression);
    }

private:
    Value CurrentValue() const { return Evaluate(field_); }

    std::string OneLine(const std::string& text) const {
        return isMemo_ ? STRTRAN(text, kCrLf, " ") : text;
    }

    std::string Shown(const Value& value) const {
        if (value.IsText()) return OneLine(value.AsText());
        return value.IsDate() && EMPTY(value) ? std::string(8, ' ') : TRANSFORM(value, "");
    }

    // The field's text is compared as it is, and never becomes part of an expression.
    bool Find(const Value& value) const {
        if (!value.IsText()) return SeekIfOrdered(value);
        const std::string text = RTRIM(value.AsText());
        if (args_.lSearch) return SeekIfOrdered(args_.cScope + UPPER(OneLine(text)));
        if (args_.cLocate.empty()) return SeekIfOrdered(args_.cScope + text);
        return DBLOCATE([located = Expression(UPPER(args_.cLocate)), prefix = UPPER(text)] {
            const Value candidate = EvaluateInArea(located);
            return candidate.IsText() && candidate.AsText().starts_with(prefix);
        });
    }

    void Search(TWBrowse& grid, int nKey) const {
        const AreaScope inTable(area_);
        if (args_.lSearch) {
            KEYSEARCH(grid, nKey, args_.cScope);
        } else if (args_.cLocate.empty()) {
            KEYSEEK(grid, nKey, args_.cScope);
        } else {
            KEYLOCATE(grid, nKey, args_.cLocate);
        }
    }

    // When a view's wait popup closes, an X window manager activates the form in its own time,
    // which may be after the list has opened. A user who has touched nothing since has not left the
    // list. Both answers are posted, since the focus is still on its way.
    void Leave(const TWindow& grid, HWND hWndNew) const {
        if (hWndNew == args_.oGet.hWnd && TimeOfLastInput() == inputAtOpening_) {
            grid.oWnd->PostMsg(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(grid.hWnd), true);
        } else {
            grid.oWnd->PostMsg(WM_CLOSE, IDCANCEL);
        }
    }

    TWBrowse& AddGrid(TDialog& window) {
        // Another station may have changed the chosen record since the field last showed it.
        const auto choose = [this, &window](auto&&...) {
            Put(args_.oGet, CurrentValue());
            chosen_ = true;
            window.End();
        };
        auto& grid = TWBrowse::New(
            window, {.bLine = [this](TWBrowse&) { return Cells{Shown(CurrentValue())}; },
                     .bChange = [this](TWBrowse&) { Put(args_.oGet, CurrentValue()); },
                     .bLDblClick = choose,
                     .oFont = args_.oFont ? args_.oFont : TFont::New({}),
                     .cAlias = ALIAS(area_),
                     .bLClicked = choose});
        grid.nStyle &= ~WS_BORDER;
        grid.lCellLines = false;
        if (args_.lRight.value_or(CurrentValue().IsNumber())) grid.aJustify = {Justify::kRight};
        grid.bKeyChar = [this, &grid](int nKey, LPARAM) {
            Search(grid, nKey);
            return Reply(0);
        };
        grid.bLostFocus = [this](TWindow& self, HWND hWndNew) { Leave(self, hWndNew); };
        return grid;
    }

    const ComboArgs& args_;
    const int area_ = SELECT();
    const Expression field_;
    const bool isMemo_;
    DWORD inputAtOpening_ = 0;
    bool chosen_ = false;
};

}  // namespace

void DBCOMBO(const ComboArgs& args) {
    TGet& get = args.oGet;
    const auto parent = get.oWnd->shared_from_this();  // it may be closed under the list
    if (get.lFocused) get.Assign();
    const Value before = get.VarGet();

    bool chosen = false;
    Recover([&] {
        const AreaScope inFreeArea(0);
        const AtExit close([area = SELECT()] {
            DBSELECTAREA(area);
            DBCLOSE();
        });
        OpenTable(args);
        DropDown list(args);
        list.GoToMatch(before);
        get.SetFocus();
        SYSREFRESH();
        chosen = list.Run();
        if (chosen && !args.cCodeExpr.empty()) {
            get.cCode = list.Evaluate(Expression(args.cCodeExpr)).AsText();
        }
    });

    // Enabling may run a handler, whose exception must wait: this runs while one is on its way.
    const AtExit enable([&] {
        if (args.oBtn) RunCallback([&] { args.oBtn->Enable(); });
    });
    if (!chosen) {
        Put(get, before);
    } else if (get.bChange) {
        get.bChange({}, 0, get);
    }
}

}  // namespace ze
