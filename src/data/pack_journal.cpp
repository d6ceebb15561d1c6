#include "data/pack_journal.h"

#include "runtime/errors.h"
#include "services/paths.h"
#include "tables/work_areas.h"
#include "win32/windows.h"

namespace ze {
namespace {

constexpr size_t kCopyBlockSize = 1 << 20;
constexpr std::string_view kVacantMark{"\0", 1};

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

bool Spare(const std::string& file, const std::string& time) {
    const std::string kept = PackJournal::Kept(file);
    return FRENAME(kept, kept + '.' + time) == 0 || FERROR() == kFileNotFound;
}

// Nothing when the file cannot be read.
std::optional<bool> IsVacant(const std::string& table) {
    FileHandle file = FOPEN(table, {.shared = true});
    const std::string first = file ? FREAD(file, 1) : "";
    if (FERROR() != kOk && FERROR() != kFileNotFound) return std::nullopt;
    return first.empty() || first == kVacantMark;
}

// Each step can be repeated, so it does not matter where an earlier attempt stopped.
bool RecoverTable(const std::string& table) {
    const std::optional<bool> isVacant = IsVacant(table);
    if (!isVacant) return false;
    if (*isVacant) return PutBack(MemoName(table)) && PutBack(table);
    const std::string time = GETNEWFNAME().substr(1);
    return Spare(MemoName(table), time) && Spare(table, time);
}

bool CopyRest(FileHandle& source, FileHandle& target) {
    for (;;) {
        const std::string block = FREAD(source, kCopyBlockSize);
        if (FERROR() != kOk) return false;
        if (block.empty()) return target.file->Flush() == kOk;
        if (!FWRITE(target, block)) return false;
    }
}

}  // namespace

bool SettlePack(const std::string& cFile) {
    PackJournal journal{cFile, OpenMode::kExisting};
    if (journal ? journal.End() : FERROR() == kFileNotFound) return true;
    if (FERROR() == kSharingViolation) return false;

    // With a wrong name or path, the caller's own attempt will have the better message.
    if (FERROR() == ERROR_INVALID_NAME || !FILE(journal.Name())) return true;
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

bool PackJournal::Disarm() { return file_.file->Resize(0) == kOk && file_.file->Flush() == kOk; }

bool PackJournal::End() {
    const auto [size, error] = file_.file->Size();
    if (error != kOk || (size != 0 && !RecoverTable(table_)) || !Disarm()) return false;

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
    const std::string first = FREAD(source, 1);
    if (first.empty()) return false;
    FileHandle target = FCREATE(to);
    if (!target) return false;

    const bool isWhole = FWRITE(target, kVacantMark) && CopyRest(source, target) &&
                         target.file->Write(0, first) == kOk && target.file->Flush() == kOk;
    if (!isWhole) std::ignore = target.file->Resize(0);
    return isWhole;
}

}  // namespace ze
