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

// Finished commands whose files are still in the way, because somebody had them open or protected.
// They must not be carried out again.
std::map<std::string, Outcome> finished;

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

void Finish(const CommandName& command, Outcome outcome) {
    if (!RemoveFile(command, outcome)) finished[command.name] = outcome;
}

// Not when its sender has just taken it back, nor while a virus scanner, say, keeps it to itself.
bool IsReady(const CommandName& command) {
    if (finished.contains(command.name)) return false;
    return FOPEN(command.Pending(), {.shared = true}) ||
           (FERROR() != kFileNotFound && FERROR() != kSharingViolation);
}

std::optional<CommandName> NextCommand() {
    std::erase_if(finished, [](const auto& each) { return RemoveFile({each.first}, each.second); });
    for (const DirectoryEntry& file : DIRECTORY(kCommandPrefix + std::string("*.INI"))) {
        // The system also matches a longer extension, by the file's short name.
        const CommandName command{WithoutExtension(file.name)};
        if (UPPER(Extension(file.name)) == ".INI" && IsReady(command)) return command;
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

void CarryOut(const CommandName& command, const std::string& serverName) {
    // A file that cannot be read would pass for one with an unknown verb, and so count as done. It
    // is held open while the work goes on, so that no start-up sweep takes the command meanwhile.
    const FileHandle held = FOPEN(command.Pending(), {.shared = true});
    if (!held)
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

void Serve(const CommandName& command, const std::string& serverName) {
    const ScopedValue serving{isServingCommand, true};
    Outcome outcome = Outcome::kFailed;
    const AtExit finish{[&] { Finish(command, outcome); }};
    if (Recover([&] { CarryOut(command, serverName); })) {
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
    const std::optional<CommandName> command = NextCommand();
    if (!command) return;

    // Nobody may be there to dismiss a message. So the file is set aside before the error is shown,
    // and other commands are served while it is.
    try {
        Serve(*command, cName);
    } catch (const ErrorRecord& error) {
        Report(error);
    }
}

}  // namespace ze
