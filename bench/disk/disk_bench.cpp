// The disk's checked erase and rename, the create of one of the system's own names, and the
// device's save, against the plain calls, on the same file, in a folder of 2,000 others. Each round
// makes the file afresh, untimed, and times one call of either kind, in turns, so that both meet
// the disk in the same state; the figures are the medians.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/device_names.h"
#include "app/pending_file.h"
#include "runtime/files.h"
#include "win32/disk.h"
#include "win32/handle.h"
#include "win32/windows.h"

namespace ze {
namespace {

constexpr int kOthers = 2000;
constexpr int kRounds = 1000;
constexpr double kLimit = 3;

struct Comparison {
    const char* what;
    std::function<void()> prepare;  // untimed, before each call
    std::function<bool()> checked;
    std::function<bool()> plain;
    std::function<void()> tidy;  // untimed, after each call
    bool isLimited = true;       // otherwise shown for what it is worth
};

void MakeFile(const char* name) {
    CloseHandle(CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
}

double Milliseconds(const Comparison& comparison, const std::function<bool()>& call) {
    comparison.prepare();
    const auto start = std::chrono::steady_clock::now();
    const bool done = call();
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    comparison.tidy();
    if (!done) throw std::runtime_error(std::string(comparison.what) + " failed");
    return spent.count();
}

double Median(std::vector<double> times) {
    std::ranges::nth_element(times, times.begin() + times.size() / 2);
    return times[times.size() / 2];
}

// Answers whether the checked call stays within its limit.
bool Compare(const Comparison& comparison) {
    std::vector<double> checked, plain;
    for (int round = 0; round < kRounds; ++round) {
        plain.push_back(Milliseconds(comparison, comparison.plain));
        checked.push_back(Milliseconds(comparison, comparison.checked));
    }
    const double ratio = Median(checked) / Median(plain);
    const bool met = !comparison.isLimited || ratio <= kLimit;
    const std::string limit = comparison.isLimited ? "at most 3" : "no limit";
    std::printf("%-48s %6.3f ms against %6.3f ms: %5.2f  (%s)%s\n", comparison.what,
                Median(checked), Median(plain), ratio, limit.c_str(), met ? "" : "  MISSED");
    return met;
}

// One of the system's own names. Each create opens and closes the file, as every caller does.
constexpr char kOwnName[] = "\x7FOWN.TMP";
bool CreateOwn() { return static_cast<bool>(CreateOwnFile(kOwnName)); }
bool CreatePlain() { return static_cast<bool>(FCREATE(kOwnName)); }

// A stored file of 100 bytes, saved as the device's save makes it: with the claim of its name
// held throughout, and a look for links of the name before the temporary file is made, after it,
// and at the rename. The plain save makes the same calls without the claim and the look: the final
// name tested by its attributes before and after the temporary file is made, that made new after
// the erase of any leftover, and renamed by its handle once written and flushed.
constexpr char kSaved[] = "GAME.BAS";
const std::string kStored(100, 'x');

bool SaveChecked() {
    const auto fullName = NewDiskName(kSaved);
    if (!fullName) return false;
    auto file = PendingFile::Create(*fullName, kStored.size());
    return file && FreeDiskName(kSaved) && file->Commit(kStored) == ERROR_SUCCESS;
}

bool MarkForDeletion(HANDLE file, bool marked) {
    FILE_DISPOSITION_INFO disposition{marked};
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

bool SavePlain() {
    char full[MAX_PATH];
    GetFullPathNameA(kSaved, MAX_PATH, full, nullptr);
    const std::string temporary = std::string(2, kTemporaryMark) + kSaved;
    if (GetFileAttributesA(full) != INVALID_FILE_ATTRIBUTES) return false;
    std::ignore = EraseFile(temporary);
    const UniqueHandle file{CreateFileA(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)};
    FILE_END_OF_FILE_INFO end{.EndOfFile = {.QuadPart = static_cast<LONGLONG>(kStored.size())}};
    if (!file || !MarkForDeletion(file.get(), true) ||
        !SetFileInformationByHandle(file.get(), FileEndOfFileInfo, &end, sizeof end) ||
        GetFileAttributesA(full) != INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    DWORD written = 0;
    struct {
        FILE_RENAME_INFO info;
        wchar_t restOfName[MAX_PATH];
    } rename{};
    const size_t length = MultiByteToWideChar(CP_ACP, 0, full, -1, rename.info.FileName, MAX_PATH);
    rename.info.FileNameLength = static_cast<DWORD>((length - 1) * sizeof(wchar_t));
    return WriteFile(file.get(), kStored.data(), static_cast<DWORD>(kStored.size()), &written,
                     nullptr) &&
           SetFileInformationByHandle(file.get(), FileEndOfFileInfo, &end, sizeof end) &&
           FlushFileBuffers(file.get()) && MarkForDeletion(file.get(), false) &&
           SetFileInformationByHandle(file.get(), FileRenameInfo, &rename, sizeof rename) &&
           FlushFileBuffers(file.get());
}

const Comparison kComparisons[] = {
    {.what = "an erase, against DeleteFileA",
     .prepare = [] { MakeFile("GAME.BAS"); },
     .checked = [] { return EraseFile("GAME.BAS") == kOk; },
     .plain = [] { return DeleteFileA("GAME.BAS") != 0; },
     .tidy = [] {}},
    {.what = "a rename, against MoveFileExA",
     .prepare = [] { MakeFile("GAME.BAS"); },
     .checked = [] { return RenameFile("GAME.BAS", "SCREEN.CDE") == kOk; },
     .plain = [] { return MoveFileExA("GAME.BAS", "SCREEN.CDE", 0) != 0; },
     .tidy = [] { DeleteFileA("SCREEN.CDE"); }},
    {.what = "a create of an own name, against FCREATE",
     .prepare = [] { DeleteFileA(kOwnName); },
     .checked = CreateOwn,
     .plain = CreatePlain,
     .tidy = [] {}},
    // Only a run that was killed leaves one, and the next start sweeps it away. The plain create
    // then opens a name that is there, which Wine finds at once; the checked one makes it anew, and
    // Wine looks through the whole folder for a name that is not there.
    {.what = "the same over a leftover",
     .prepare = [] { MakeFile(kOwnName); },
     .checked = CreateOwn,
     .plain = CreatePlain,
     .tidy = [] {},
     .isLimited = false},
    {.what = "a save of 100 bytes, against one unchecked",
     .prepare = [] {},
     .checked = SaveChecked,
     .plain = SavePlain,
     .tidy = [] { DeleteFileA(kSaved); }},
};

}  // namespace
}  // namespace ze

int main() {
    using namespace ze;
    fileSystem = &Disk();
    const std::filesystem::path home = std::filesystem::current_path();
    const std::filesystem::path folder =
        home / ("disk bench " + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directory(folder);
    std::filesystem::current_path(folder);
    for (int other = 0; other < kOthers; ++other)
        MakeFile(("FILE" + std::to_string(other)).c_str());
    std::printf("with %d files in the folder:\n", kOthers);

    bool met = true;
    for (const Comparison& comparison : kComparisons) met &= Compare(comparison);
    std::filesystem::current_path(home);
    std::filesystem::remove_all(folder);
    return met ? 0 : 1;
}
