#include "data/commands.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "data/table_files.h"
#include "data/waiting.h"
#include "runtime/file_name.h"
#include "services/area_close.h"
#include "services/file_calls.h"
#include "services/paths.h"
#include "services/temporary_folder.h"

namespace ze {
namespace {

// A request of this station's, from the reservation of its name to the end of the wait for it.
// Its claim comes first and goes last: while the claim is held open no start-up sweep takes a file
// of the request, and once it is not, a sweep takes them all. A file that will not go now is
// therefore left with the claim, closed, for the next start to take.
class Request : Pinned {
public:
    Request(CommandName name, FileHandle claim)
        : command(std::move(name)), claim_(std::move(claim)) {}
    ~Request();

    // Nobody waits for the command: it stays for the server, whenever that may run.
    void LeaveToServer() { isLeft_ = true; }

    // Makes the bag reachable for the server: a server on another computer finds a bag of this
    // one's own disk only in the shared folder, and a temporary bag of this station's must not be
    // taken for another station's of the same name there. False when the copy failed.
    bool Reach(std::string& bag);

    const CommandName command;

private:
    FileHandle claim_;
    std::vector<std::pair<std::string, std::string>> copies_;  // each bag, and its copy
    bool isLeft_ = false;
};

Request::~Request() {
    std::vector<std::string> files = {command.Draft(), command.Failed(), command.Bag()};
    if (!isLeft_) files.push_back(command.Pending());
    for (const auto& [bag, copy] : copies_) files.push_back(copy);
    bool isAllGone = true;
    for (const std::string& file : files) {
        if (FERASE(file) != 0 && FERROR() != kFileNotFound) isAllGone = false;
    }
    FCLOSE(claim_);
    if (isAllGone) FERASE(command.Claim());
}

bool Request::Reach(std::string& bag) {
    if (!IsMarkedFolder(FolderPart(bag)) && ISINDEX(NamePart(bag))) return true;
    // A bag that holds several orders is listed once for each.
    const auto copied =
        std::ranges::find(copies_, bag, &std::pair<std::string, std::string>::first);
    if (copied != copies_.end()) {
        bag = FULLNAME(copied->second);
        return true;
    }
    const std::string copy = command.Copy(copies_.size() + 1, Extension(bag));
    copies_.emplace_back(bag, copy);  // before the copy is made, so that even a part of it goes
    if (!COPYFILE(bag, copy, true)) return false;  // never over a file, nor through a link
    bag = FULLNAME(copy);
    return true;
}

// Other stations draw the same names from their clocks. A name is ours when we have created its
// claim and its draft, and no command of that name is further on its way: one of a station that
// makes no claim.
std::unique_ptr<Request> Reserve() {
    for (;;) {
        CommandName command{kCommandPrefix + GETNEWFNAME()};
        const OpenMode newFile{.access = OpenMode::kWrite, .creation = OpenMode::kCreateNew};
        FileHandle claim = FOPEN(command.Claim(), newFile);
        if (!claim) {
            if (FERROR() != kFileExists) return nullptr;
            continue;
        }
        const bool isFree = DIRECTORY(command.name + ".*").size() == 1;
        if (isFree && FOPEN(command.Draft(), newFile)) {
            return std::make_unique<Request>(std::move(command), std::move(claim));
        }
        const bool isTaken = !isFree || FERROR() == kFileExists;
        FCLOSE(claim);
        FERASE(command.Claim());
        if (!isTaken) return nullptr;
    }
}

bool Send(const Request& request, Verb verb, const ViewRequest* view = nullptr) {
    const std::string draft = request.command.Draft();
    return WriteVerb(draft, verb) && (!view || WriteViewRequest(draft, *view)) &&
           MOVEFILE(draft, request.command.Pending());
}

// Not to find a file is not enough: the whole folder may be out of reach.
bool IsAbsent(const std::string& file) {
    return !FOPEN(file, {.shared = true}) && FERROR() == kFileNotFound;
}

// A look at whether the server runs opens its program for writing, and a start of the server
// fails in that moment: so the wait looks there only now and then, and at the command every time.
constexpr std::chrono::milliseconds kServerLookPause{500};

// A command that is still there when the wait ends is taken back with the request.
bool Succeeds(const Request& request) {
    using Clock = std::chrono::steady_clock;
    const std::string pending = request.command.Pending();
    std::optional<Clock::time_point> lookedAt;  // none: the first attempt looks
    const auto isServerGone = [&] {
        if (lookedAt && Clock::now() - *lookedAt < kServerLookPause) return false;
        lookedAt = Clock::now();
        return !ISSERVERRUNNING();
    };
    Persist([&] { return !FILE(pending) || isServingCommand || isServerGone(); });
    return IsAbsent(pending) && IsAbsent(request.command.Failed());
}

bool Carries(Verb verb) {
    const std::unique_ptr<Request> request = Reserve();
    return request && Send(*request, verb) && Succeeds(*request);
}

}  // namespace

bool ISSERVERRUNNING() {
    return !FOPEN("SERVER.EXE", {.access = OpenMode::kWrite}) && FERROR() == kSharingViolation;
}

bool CMDREINDEX() { return Carries(Verb::kReindex); }
bool CMDUPDATEDB() { return Carries(Verb::kUpdateDb); }
bool CMDUPDATE() { return Carries(Verb::kUpdate); }

bool CMDSINCWEB() {
    const std::unique_ptr<Request> request = Reserve();
    if (!request || !Send(*request, Verb::kSincWeb)) return false;
    request->LeaveToServer();
    return true;
}

bool BuildViewOnServer(ViewRequest view, const std::string& bag) {
    const std::unique_ptr<Request> request = Reserve();
    if (!request) return false;
    for (ViewRequest::Area& area : view.areas) {
        for (std::string& each : area.bags) {
            if (!request->Reach(each)) return false;
        }
    }
    if (!Send(*request, Verb::kSetView, &view) || !Succeeds(*request)) return false;
    DELETEINDEX(bag);
    return MOVEINDEX(request->command.Bag(), bag);
}

}  // namespace ze
