#include "data/command_server.h"

#include <deque>
#include <map>

#include "data/bags.h"
#include "data/commands.h"
#include "data/table_access.h"
#include "data/table_files.h"
#include "data/views.h"
#include "kit/win_calls.h"
#include "runtime/errors.h"
#include "runtime/expression.h"
#include "runtime/text.h"
#include "services/area_close.h"
#include "services/environment.h"

namespace ze {
namespace {

constexpr char kUpdater[] = "ZUDUDUDUV.EXE";
constexpr int kSubCodeNoFunction = 1001;
constexpr int kSubCodeNoVariable = 1003;

enum class Outcome { kDone, kFailed };

// Several servers may watch one folder. A server takes a command by locking this byte of its file,
// far beyond any end that a command file has, so that no reader of the file meets the lock. The
// others pass over it while the lock is there, and the system drops it with the server's process,
// so that a server that is killed leaves its command to the next.
constexpr uint64_t kTakenMark = 1'000'000'000;

// A command file as its server holds it. The lock is on a handle that lets the server set the file
// aside while it still holds it. The other handle, opened first, lets nobody erase or rename the
// file: no start-up sweep takes the command while it is worked on, and no other server can finish
// it between this one's look at the file and its lock.
struct Taken {
    FileHandle inUse;
    FileHandle lock;  // after inUse, so that it goes first
};

// Finished commands whose files are still in the way, because somebody had them open or protected.
// They must not be carried out again, here or by another server: those that failed stay locked.
struct Finished {
    Outcome outcome;
    FileHandle lock;
};
std::map<std::string, Finished> finished;

// Answers whether the sender can now see the outcome.
bool RemoveFile(const CommandName& command, Outcome outcome) {
    if (outcome == Outcome::kDone) {
        FERASE(command.Pending());
    } else {
        FERASE(command.Failed());
        FRENAME(command.Pending(), command.Failed());
    }
    return !FILE(command.Pending());
}

// A command that is done is emptied before its lock goes: another server that takes it between
// the unlock and the erase, or after this one is killed there, finds no verb in it and only
// erases it. A failed one is set aside under its lock instead, since to find no verb would pass
// for success.
void Finish(const CommandName& command, Outcome outcome, Taken taken) {
    if (outcome == Outcome::kDone && taken.lock && taken.lock.file->Resize(0) == kOk) {
        taken.lock = {};
    }
    FCLOSE(taken.inUse);
    if (!RemoveFile(command, outcome)) {
        finished[command.name] = {.outcome = outcome, .lock = std::move(taken.lock)};
    }
}

// Not when its sender has just taken it back, nor while a virus scanner, say, keeps it to itself,
// nor while another server works on it. A file that cannot be read is taken as it is, for the
// report of its failure.
std::optional<Taken> Take(const CommandName& command) {
    if (finished.contains(command.name)) return std::nullopt;
    Taken taken{.inUse = FOPEN(command.Pending(), {.shared = true})};
    if (!taken.inUse) {
        if (FERROR() == kFileNotFound || FERROR() == kSharingViolation) return std::nullopt;
        return taken;
    }
    const OpenMode lockable{.access = OpenMode::kReadWrite, .shared = true, .erasable = true};
    taken.lock = FOPEN(command.Pending(), lockable);
    if (!taken.lock) taken.lock = FOPEN(command.Pending(), {.shared = true, .erasable = true});
    if (!taken.lock) return std::nullopt;
    // Where the folder's files take no lock at all, it is carried out as by a server alone.
    if (taken.lock.file->Lock(kTakenMark, 1) == kLockViolation) return std::nullopt;
    return taken;
}

std::optional<std::pair<CommandName, Taken>> NextCommand() {
    std::erase_if(finished,
                  [](const auto& each) { return RemoveFile({each.first}, each.second.outcome); });
    for (const DirectoryEntry& file : DIRECTORY(kCommandPrefix + std::string("*.INI"))) {
        // The system also matches a longer extension, by the file's short name.
        CommandName command{WithoutExtension(file.name)};
        if (UPPER(Extension(file.name)) != ".INI") continue;
        if (std::optional<Taken> taken = Take(command)) {
            return std::pair{std::move(command), std::move(*taken)};
        }
    }
    return std::nullopt;
}

// Read-only, since anybody who can write in the folder can name the tables.
void Open(const ViewRequest::Area& area) {
    DBSELECTAREA(area.number);
    DBOPEN({.cFile = area.table, .cAlias = area.alias, .lShared = true, .lReadOnly = true});
    for (const std::string& bag : area.bags) ORDADD(ISINDEX(bag) ? bag : NamePart(bag));
}

bool IsFieldIn(std::string_view alias, std::string_view name) {
    if (alias.empty()) return FIELDPOS(name) != 0;
    const int area = SELECT(alias);
    if (area == 0) return false;
    const AreaScope inArea{area};
    return FIELDPOS(name) != 0;
}

// A command file comes from outside: what it asks for may read the tables that it names, but never
// the server's own memory. So to the key and the condition of a view there are no variables.
void RefuseVariables(const std::string& text,
                     std::source_location where = std::source_location::current()) {
    const std::optional<Expression> expression = Expression::TryCompile(text);
    if (!expression) return;  // the build reports it as it does for any other
    if (const std::optional<std::string> name = expression->FirstVariable(IsFieldIn)) {
        throw ErrorRecord{.genCode = kErrorUnknownName,
                          .subCode = kSubCodeNoVariable,
                          .subSystem = "BASE",
                          .description = "Variable does not exist",
                          .operation = *name,
                          .where = where};
    }
}

// An error leaves as its record, unreported, unless it only tells DBOPEN to wait.
void BuildView(const CommandName& command) {
    const auto holdBack = [report = errorHandler](const ErrorRecord& error) {
        if (report && error.canDefault && error.osCode == kSharingViolation) return report(error);
        throw error;
    };
    const ScopedValue<ErrorHandler> handler{errorHandler, holdBack};
    const AtExit close{CLOSEALL};  // cannot fail, since nothing is written to a table

    const ViewRequest request = ReadViewRequest(command.Pending());
    for (const ViewRequest::Area& area : request.areas) Open(area);
    DBSELECTAREA(request.alias);
    RefuseVariables(request.condition);
    RefuseVariables(request.key);
    SetViewConditions(CompileCondition(request.condition), request.walksOrder);
    // A link of the bag's name would lead the build into the file that it reaches.
    if (!ClearOwnName(command.Bag())) {
        throw ErrorRecord{.osCode = kAccessDenied,
                          .fileName = NamePart(command.Bag()),
                          .where = std::source_location::current()};
    }
    ORDBUILD({.cBag = command.Bag(),
              .cTag = request.tag,
              .cKey = request.key,
              .lUnique = request.isUnique});
}

// The report names the place that asked for the routine.
template <class Routine>
const Routine& Registered(const Routine& routine, const char* name,
                          std::source_location where = std::source_location::current()) {
    if (routine) return routine;
    throw ErrorRecord{.genCode = kErrorUnknownName,
                      .subCode = kSubCodeNoFunction,
                      .subSystem = "BASE",
                      .description = "Undefined function",
                      .operation = name,
                      .where = where};
}

// By its full path, so that no program of that name is taken from anywhere else.
void StartUpdater(const std::string& serverName) {
    const std::string argument = Contains(serverName, " ") ? '"' + serverName + '"' : serverName;
    win::ShellExecuteA(nullptr, nullptr, FULLNAME(kUpdater).c_str(), argument.c_str(), nullptr,
                       SW_HIDE);
}

void CarryOut(const CommandName& command, const Taken& taken, const std::string& serverName) {
    // A file that cannot be read would pass for one with an unknown verb, and so count as done.
    if (!taken.inUse)
        throw ErrorRecord{.osCode = kAccessDenied,
                          .fileName = NamePart(command.Pending()),
                          .where = std::source_location::current()};

    const std::optional<Verb> verb = ReadVerb(command.Pending());
    if (!verb) return;
    switch (*verb) {
        case Verb::kSetView: return BuildView(command);
        case Verb::kReindex: return Registered(hostRoutines.Manutenzione, "Manutenzione")(false);
        case Verb::kUpdateDb:
            return Registered(hostRoutines.AggiornaDatabase, "AggiornaDatabase")();
        case Verb::kSincWeb: return Registered(hostRoutines.SincWeb, "SincWeb")();
        case Verb::kUpdate: return StartUpdater(serverName);
    }
}

void Serve(const CommandName& command, Taken& taken, const std::string& serverName) {
    const ScopedValue serving{isServingCommand, true};
    Outcome outcome = Outcome::kFailed;
    const AtExit finish{[&] { Finish(command, outcome, std::move(taken)); }};
    if (Recover([&] { CarryOut(command, taken, serverName); })) {
        outcome = Outcome::kDone;
    } else {
        Recover(CLOSEALL);  // a table that the routine had to itself would stop every station
    }
}

// One message at a time: the errors of commands that fail meanwhile wait for their turn.
void Report(const ErrorRecord& error) {
    static std::deque<ErrorRecord> errors;
    errors.push_back(error);
    if (errors.size() > 1) return;
    const AtExit evenAtTheProgramsEnd{[] { errors.clear(); }};
    for (; !errors.empty(); errors.pop_front()) Recover([] { Fail(errors.front()); });
}

}  // namespace

void SERVERGO(const std::string& cName) {
    // The timer goes on ticking while a command waits.
    if (isServingCommand) return;
    std::optional<std::pair<CommandName, Taken>> next = NextCommand();
    if (!next) return;

    // Nobody may be there to dismiss a message. So the file is set aside before the error is shown,
    // and other commands are served while it is.
    try {
        Serve(next->first, next->second, cName);
    } catch (const ErrorRecord& error) {
        Report(error);
    }
}

}  // namespace ze
