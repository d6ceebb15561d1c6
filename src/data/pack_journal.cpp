#include "data/pack_journal.h"

#include "runtime/errors.h"
#include "tables/work_areas.h"
#include "win32/windows.h"

namespace ze {
namespace {

constexpr size_t kCopyBlockSize = 1 << 20;

bool EnsureErased(const std::string& file) {
    return FERASE(file) == 0 || FERROR() == kFileNotFound;
}

// Only the system's word that there is no kept file counts: a listing can also just fail.
// Renaming needs no room on the disk, and copying no right to delete.
bool PutBack(const std::string& file) {
    const std::string kept = PackJournal::Kept(file);
    if (!FOPEN(kept)) return FERROR() == kFileNotFound;
    return (EnsureErased(file) && FRENAME(kept, file) == 0) || CopyDurably(kept, file);
}

}  // namespace

bool SettlePack(const std::string& cFile) {
    PackJournal journal{cFile, OpenMode::kExisting};
    if (!journal) {
        if (FERROR() == kSharingViolation) return false;
        if (FERROR() == kFileNotFound || FERROR() == ERROR_INVALID_NAME || !FILE(journal.Name()))
            return true;
    } else if (journal.End()) {
        return true;
    }
    Fail({.genCode = kErrorOpen, .osCode = kAccessDenied, .fileName = journal.table_});
}

PackJournal::PackJournal(const std::string& cFile, OpenMode::Creation creation)
    : table_(WithDefaultExtension(cFile, kTableExtension)),
      file_(FOPEN(Name(), {.access = OpenMode::kReadWrite, .creation = creation})) {}

PackJournal PackJournal::Begin(const std::string& table) {
    PackJournal journal{table, OpenMode::kCreateNew};
    if (journal && !journal.EraseKept()) FCLOSE(journal.file_);
    return journal;
}

bool PackJournal::Arm() { return FWRITE(file_, "UNDO") && file_.file->Flush() == kOk; }

bool PackJournal::Commit() { return file_.file->Resize(0) == kOk && file_.file->Flush() == kOk; }

// Each step can be repeated, so it does not matter where an earlier attempt stopped.
bool PackJournal::End() {
    const auto [size, error] = file_.file->Size();
    const bool isSound =
        error == kOk && (size == 0 || (PutBack(MemoName(table_)) && PutBack(table_)));
    if (!isSound || !Commit()) return false;

    const bool isClean = EraseKept();
    FCLOSE(file_);
    if (isClean) FERASE(Name());
    return true;
}

bool PackJournal::EraseKept() const {
    return EnsureErased(Kept(table_)) && EnsureErased(Kept(MemoName(table_)));
}

bool CopyDurably(const std::string& from, const std::string& to) {
    FileHandle source = FOPEN(from);
    if (!source) return false;
    FileHandle target = FCREATE(to);
    while (target) {
        const std::string block = FREAD(source, kCopyBlockSize);
        if (FERROR() != kOk) break;
        if (block.empty()) return target.file->Flush() == kOk;
        if (!FWRITE(target, block)) break;
    }
    return false;
}

}  // namespace ze
