#include "data/login.h"

#include "controls/dialog.h"
#include "controls/get.h"
#include "data/bags.h"
#include "data/crypt.h"
#include "data/table_access.h"
#include "data/table_files.h"
#include "runtime/errors.h"
#include "runtime/variables.h"
#include "services/area_close.h"
#include "services/close_check.h"
#include "services/error_handler.h"
#include "services/messages.h"
#include "services/paths.h"

namespace ze {
namespace {

constexpr int kNameField = 101;
constexpr int kPasswordField = 102;

// The length of each text is the most that its field takes.
struct Credentials {
    std::string name = std::string(8, ' ');
    std::string password = std::string(10, ' ');
};

struct Account {
    std::string password;
    Value level;
};

// Runs `read` in the users table, and answers false when a failure was reported.
bool ReadUsers(const std::function<void()>& read) {
    const AreaScope inFreeArea{0};
    const std::string alias = SELECT("USERS") == 0 ? "USERS" : GETNEWALIAS();  // a key may name it
    const bool done = Recover([&] {
        DBOPEN({.cFile = "USERS", .cAlias = alias, .lShared = true, .lReadOnly = true});
        ORDADD("USERS");
        read();
    });
    DBCLOSE(alias);
    return done;
}

Credentials BlanksAsWideAsTheTable() {
    const auto blanks = [](const char* field) { return PADR("", FIELDGET(field).AsText().size()); };
    std::optional<Credentials> blank;
    ReadUsers([&] {
        if (!DBEOF()) blank = {blanks("USERID"), blanks("PASSWD")};
    });
    if (!blank) EndProgram();
    return *blank;
}

// A seek is content with the beginning of a key, and believes a bag that is out of date.
std::optional<Account> SeekAccount(const std::string& name) {
    const Value userId = CRYPT(name);
    if (!DBSEEK(userId) || FIELDGET("USERID") != userId) return std::nullopt;
    return Account{CRYPT(FIELDGET("PASSWD")).AsText(), FIELDGET("LEVEL")};
}

TGet& RequiredField(TDialog& dialog, const TGet::Args& args, const char* variableName) {
    TGet& field = TGet::ReDefine(dialog, args);
    field.cVarName = variableName;
    field.Cargo = [](TControl& self) { return !EMPTY(self.VarGet()); };
    field.bChange = [&dialog](auto&&...) { dialog.lModify = true; };
    if (EMPTY(field.VarGet())) field.cCode = "";
    return field;
}

bool Ask(Credentials& typed, bool withPassword) {
    const auto dialog = NewPlainDialog({.cResName = withPassword ? "UTENTE2" : "UTENTE"});
    RequiredField(*dialog, {.nId = kNameField, .bSetGet = Bind(typed.name), .cPicture = "@!"},
                  "cUser");
    if (withPassword) {
        RequiredField(*dialog,
                      {.nId = kPasswordField, .bSetGet = Bind(typed.password), .lPassword = true},
                      "cPasswd");
    }
    BindConfirmButton(*dialog);
    BindCancelButton(*dialog);
    dialog->Activate({.lCentered = true, .bValid = CloseCheck(*dialog, false)});
    return WasConfirmed(*dialog);
}

// Windows takes "LPT1.X" for the printer, and would send it the user's settings.
bool CanNameAFile(const std::string& name) { return LFNFNAME(name) && !IsDevice(ALLTRIM(name)); }

bool Refuse(std::string_view reason) {
    POPMSG(reason, MsgKind::kInformation);
    return false;
}

bool Authenticate(Credentials& typed) {
    std::optional<Account> account;
    if (ISTABLE("USERS.DBF") && !ReadUsers([&] { account = SeekAccount(typed.name); }))
        return false;
    if (!account) return Refuse("Utente non abilitato.");
    if (typed.password != account->password) {
        typed.password.assign(typed.password.size(), ' ');
        return Refuse("Password non corretta.");
    }
    SetPublic("VAV_PASSWD", account->password);
    SetPublic("VAV_LEVEL", account->level);
    return true;
}

}  // namespace

std::string LogIn(bool withPassword) {
    Credentials typed = withPassword ? BlanksAsWideAsTheTable() : Credentials{};
    while (Ask(typed, withPassword)) {
        if (!CanNameAFile(typed.name)) {
            Refuse("Identificativo utente non valido.");
        } else if (!withPassword || Authenticate(typed)) {
            return ALLTRIM(typed.name);
        }
    }
    EndProgram();
}

}  // namespace ze
