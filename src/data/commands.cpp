#include "data/commands.h"

#include "data/table_files.h"
#include "data/waiting.h"
#include "services/area_close.h"
#include "services/paths.h"

namespace ze {
namespace {

// Other stations draw the same names from their clocks. A name is ours when we have created its
// draft, and no command of that name is further on its way.
std::optional<CommandName> ReserveName() {
    for (;;) {
        const CommandName command{kCommandPrefix + GETNEWFNAME()};
        if (FOPEN(command.Draft(),
                  {.access = OpenMode::kWrite, .creation = OpenMode::kCreateNew})) {
            if (DIRECTORY(command.name + ".*").size() <= 1) return command;
            FERASE(command.Draft());
        } else if (FERROR() != kFileExists) {
            return std::nullopt;
        }
    }
}

std::optional<CommandName> Send(Verb verb, const ViewRequest* view = nullptr) {
    std::optional<CommandName> command = ReserveName();
    if (!command) return std::nullopt;
    const std::string draft = command->Draft();
    if (WriteVerb(draft, verb) && (!view || WriteViewRequest(draft, *view)) &&
        MOVEFILE(draft, command->Pending()))
        return command;
    FERASE(draft);
    return std::nullopt;
}

// Not to find a file is not enough: the whole folder may be out of reach.
bool IsAbsent(const std::string& file) {
    return !FOPEN(file, {.shared = true}) && FERROR() == kFileNotFound;
}

bool Succeeds(const std::optional<CommandName>& command) {
    if (!command) return false;
    const std::string pending = command->Pending();
    const AtExit takeBack{[&] { FERASE(pending); }};
    Persist([&] { return !FILE(pending) || isServingCommand || !ISSERVERRUNNING(); });
    return IsAbsent(pending) && IsAbsent(command->Failed());
}

}  // namespace

bool ISSERVERRUNNING() {
    return !FOPEN("SERVER.EXE", {.access = OpenMode::kWrite}) && FERROR() == kSharingViolation;
}

bool CMDREINDEX() { return Succeeds(Send(Verb::kReindex)); }
bool CMDUPDATEDB() { return Succeeds(Send(Verb::kUpdateDb)); }
bool CMDUPDATE() { return Succeeds(Send(Verb::kUpdate)); }
bool CMDSINCWEB() { return Send(Verb::kSincWeb).has_value(); }

bool BuildViewOnServer(const ViewRequest& request, const std::string& bag) {
    const std::optional<CommandName> command = Send(Verb::kSetView, &request);
    if (!command) return false;
    const AtExit clearUp{[&] { DELETEINDEX(command->Bag()); }};
    if (!Succeeds(command)) return false;
    DELETEINDEX(bag);
    return MOVEINDEX(command->Bag(), bag);
}

}  // namespace ze
