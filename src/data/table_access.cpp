/*
 * Opens, locks and appends by repeating an attempt until the other stations let go. DBOPEN tries
 * once quietly and, only when that is refused, persists behind a popup; DBLOCK and DBAPP go
 * through WaitForLock. SETPASSWORD sets a password and table list that TryOpen passes on after
 * each opening that succeeds.
 */
#include "data/table_access.h"

#include <algorithm>

#include "data/pack_journal.h"
#include "data/waiting.h"
#include "runtime/file_name.h"
#include "runtime/text.h"

namespace ze {
namespace {

std::string password;
std::vector<std::string> passwordTables;

void ApplyPassword(const std::string& file) {
    // The listed name must begin with the file's name part, so an entry may be longer than that
    // part but not shorter.
    const auto isIt = [&](const std::string& table) { return table.starts_with(NamePart(file)); };
    if (!password.empty() && (passwordTables.empty() || std::ranges::any_of(passwordTables, isIt)))
        DBINFO(TableInfo::kPassword, password);
}

bool TryOpen(const UseArgs& args) {
    if (!SettlePack(args.cFile)) return false;
    DBUSEAREA(args);
    if (NETERR() || !USED()) return false;

    // A pack that has begun since the first look has made its copy, and would drop any change.
    if (!SettlePack(args.cFile)) {
        DBCLOSEAREA();
        return false;
    }
    ApplyPassword(args.cFile);
    return true;
}

WaitArgs OpenPopup(bool shared) {
    if (shared) return {.cText = "E' in corso un'operazione di sistema..."};
    return {.cText = "Spegnere tutti i terminali...", .cTitle = "Attenzione"};
}

}  // namespace

void DBOPEN(const UseArgs& args) {
    if (TryOpen(args)) return;
    BehindPopup(OpenPopup(args.lShared), [&] { Persist([&] { return TryOpen(args); }); });
}

void DBLOCK(bool lRecord) { WaitForLock(lRecord ? RLOCK : FLOCK); }

void DBAPP() {
    DBLOCK(false);
    WaitForLock([] {
        DBAPPEND();
        return !NETERR();
    });
    DBLOCK(true);
}

std::string SETPASSWORD(std::optional<std::string> cPassword, std::vector<std::string> aTables) {
    if (cPassword) {
        // Without a password the call only asks, and the list is ignored. An empty one is stored,
        // and ApplyPassword then passes nothing on.
        password = std::move(*cPassword);
        passwordTables = std::move(aTables);
    }
    return password;
}

std::string GETNEWALIAS() {
    const AreaScope inFreeArea{0};
    const std::string number = std::to_string(SELECT());
    return "ALIAS" + (number.size() < 3 ? PADL(number, 3, '0') : number);
}

}  // namespace ze
