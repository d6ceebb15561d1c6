#include "data/pack.h"

#include <algorithm>
#include <ranges>

#include "data/pack_journal.h"
#include "data/system_lock.h"
#include "data/table_access.h"
#include "data/waiting.h"
#include "runtime/errors.h"
#include "runtime/text.h"
#include "services/area_close.h"
#include "services/drives.h"
#include "services/paths.h"

namespace ze {
namespace {

// The table or its memo file, with the copy that is to take its place.
struct Replacement {
    std::string file;
    std::string copy;
};

using Replacements = std::vector<Replacement>;  // the table comes first

Replacements ReplacementsOfOpenTable(const std::string& table) {
    const std::string copy = kPackCopy + std::string(kTableExtension);
    Replacements files{{table, copy}};
    if (std::ranges::count(DBSTRUCT(), FieldType::kMemo, &Field::type) > 0)
        files.push_back({MemoName(table), MemoName(copy)});
    return files;
}

// Every pack in this folder names its copy alike, and without a session there is no system lock to
// keep them apart. So each also holds one file open while it works, which also keeps the start-up
// sweeps of other processes off the copy.
class CopyNameClaim : Pinned {
public:
    CopyNameClaim() {
        Persist([this] {
            file_ = CreateOwnFile(kPackClaim);
            return file_ || FERROR() != kSharingViolation;
        });
    }

    ~CopyNameClaim() {
        if (!file_) return;
        FERASE(kPackCopy + std::string(kTableExtension));
        FERASE(MemoName(kPackCopy));
        FCLOSE(file_);
        FERASE(kPackClaim);
    }

    explicit operator bool() const { return static_cast<bool>(file_); }

private:
    FileHandle file_;
};

// Answers the copy whose name is not free for the pack, or null. What an earlier pack left is
// erased; a link of the name, which no erase removes, must not be written through. The copy is
// then made new once more, by the copy itself.
const Replacement* CopyNameInTheWay(const Replacements& files) {
    const auto inTheWay = std::ranges::find_if_not(files, ClearOwnName, &Replacement::copy);
    return inTheWay == files.end() ? nullptr : &*inTheWay;
}

// A rename to another disk would be a copy too, and one that could be left half done.
bool MustSwapByCopying(const Replacement& table) {
    const auto folderOf = [](const std::string& file) {
        return UPPER(FolderPart(fileSystem->FullName(file)));
    };
    return FILE(kFixedLockTable) || folderOf(table.file) != folderOf(table.copy);
}

bool ArmAndEmpty(PackJournal& journal, const std::string& table) {
    const FileHandle open = FOPEN(table, {.access = OpenMode::kWrite});
    return open && journal.Arm() && open.file->Resize(0) == kOk && open.file->Flush() == kOk;
}

// Answers the replacement that failed, or null. Copies of the old files are made before the journal
// is armed, since they take time to become whole; renamed ones are whole at once.
const Replacement* Swap(const Replacements& files, PackJournal& journal) {
    const Replacement& table = files.front();
    const bool byCopying = MustSwapByCopying(table);
    const auto transfer = [&](const std::string& from, const std::string& to) {
        return byCopying ? CopyDurably(from, to) : FRENAME(from, to) == 0;
    };
    if (!byCopying && !journal.Arm()) return &table;
    for (const Replacement& each : files) {
        if (!transfer(each.file, PackJournal::Kept(each.file))) return &each;
    }
    if (byCopying && !ArmAndEmpty(journal, table.file)) return &table;
    for (const Replacement& each : std::views::reverse(files)) {
        if (!transfer(each.copy, each.file)) return &each;
    }
    journal.Disarm();  // if this fails, the table is packed all the same
    return nullptr;
}

// Packs and closes the selected area's table. Answers what could not be replaced, if anything.
std::optional<Replacement> PackOpenTable(const std::string& table) {
    const Replacements files = ReplacementsOfOpenTable(table);
    const CopyNameClaim claim;
    if (!claim) return files.front();
    if (const Replacement* inTheWay = CopyNameInTheWay(files)) return *inTheWay;
    PackJournal journal = PackJournal::Begin(table);
    if (!journal) return files.front();
    const AtExit settle{[&] { journal.End(); }};

    __DBCOPY(fileSystem->FullName(files.front().copy), OpenMode::kCreateNew);
    DBCLOSE();
    const Replacement* failed = Swap(files, journal);
    return failed ? std::optional(*failed) : std::nullopt;
}

}  // namespace

void __MPACK(const std::string& cFile) {
    const std::string table = WithDefaultExtension(cFile, kTableExtension);
    std::optional<Replacement> failed;
    SLOCK();
    const bool finished = Recover([&] {
        DBOPEN({.cFile = table, .cAlias = "MPACK"});
        failed = PackOpenTable(table);
    });
    DBCLOSE("MPACK");
    SUNLOCK();

    // Only now, so that no station has to wait for this user before it gets the table back.
    if (failed)
        ReportDiskProblem("Impossibile copiare il file " + failed->copy + " in " + failed->file);
    if (failed || !finished) throw Abandon{};
}

}  // namespace ze
