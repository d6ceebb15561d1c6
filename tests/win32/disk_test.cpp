/*
 * Checks how files, folders and links behave on the disk, by running the runtime's file functions
 * and fileSystem inside a temporary folder. The rules on offsets, refusals and locks run against
 * an in-memory file system too, so that the two cannot drift apart. The other tests also call
 * Win32 directly, to set up attributes, links and long paths and to see what was really left
 * behind. Tests that need a second volume probe for one first and skip themselves without it.
 */
#include "win32/disk.h"

#include <gmock/gmock.h>

#include <bit>
#include <set>

#include "runtime/files.h"
#include "runtime/scope.h"
#include "support/host_link.h"
#include "support/memory_file_system.h"
#include "support/process.h"
#include "support/scratch_folder.h"
#include "win32/code_page.h"
#include "win32/handle.h"
#include "win32/windows.h"

namespace ze {
namespace {

using namespace std::string_literals;

// Two handles can hold a file at once only if both ask for this; a plain `{}` open is refused
// while such a handle is held.
constexpr OpenMode kShared{.access = OpenMode::kReadWrite, .shared = true};

OsError OpenError(std::string_view name, OpenMode mode) {
    FOPEN(name, mode);
    return FERROR();
}

// The portable folders are tested in memory, so both file systems have to keep the same rules.
template <class Place>
class FileRules : public testing::Test {
    // No test names it: GoogleTest builds a new fixture for each test, so each one starts in an
    // empty place of its own.
    Place place_;
};
using Places = testing::Types<ScratchFolder, MemoryFileSystem>;
TYPED_TEST_SUITE(FileRules, Places);

TYPED_TEST(FileRules, ReadsAndWritesGoByOffset) {
    FileHandle handle = FCREATE("A");
    // The write leaves a gap at offsets 0 and 1, which has to read as zeros. It makes the file 6
    // bytes long, and the resize to 5 then drops the "f".
    ASSERT_EQ(handle.file->Write(2, "cdef"), kOk);
    ASSERT_EQ(handle.file->Resize(5), kOk);
    EXPECT_EQ(handle.file->Flush(), kOk);
    EXPECT_EQ(handle.file->Size().value, 5u);
    EXPECT_EQ(FREAD(handle, 9), "\0\0cde"s);
    // The low 32 bits of this position are all zero, so an offset cut to 32 bits would read the
    // five bytes again. A read past the end is empty and no error.
    handle.position = uint64_t{1} << 32;
    EXPECT_EQ(FREAD(handle, 9), "");
    EXPECT_EQ(FERROR(), kOk);
}

TYPED_TEST(FileRules, RefusalsHaveTheirCodes) {
    EXPECT_EQ(OpenError("A", {}), kFileNotFound);
    EXPECT_EQ(OpenError("NOWHERE\\A", {}), kPathNotFound);
    ASSERT_TRUE(MEMOWRIT("A", "a") && MEMOWRIT("B", "b"));
    EXPECT_EQ(OpenError("A", {.access = OpenMode::kWrite, .creation = OpenMode::kCreateNew}),
              kFileExists);
    EXPECT_EQ(fileSystem->Rename("A", "B"), ERROR_ALREADY_EXISTS);
    // A plain open only reads, so the refusal comes from the write and not from the open.
    EXPECT_EQ(FOPEN("A").file->Write(0, "x"), kAccessDenied);

    const FileHandle held = FOPEN("A", kShared);
    EXPECT_EQ(OpenError("A", kShared), kOk);
    EXPECT_EQ(OpenError("A", {}), kSharingViolation);
    EXPECT_EQ(fileSystem->Erase("A"), kSharingViolation);
    EXPECT_EQ(MEMOREAD("B"), "b");
    // Still two entries: none of the refused calls left a file behind.
    EXPECT_EQ(DIRECTORY("*.*").size(), 2u);
}

// The file is empty, so these locks cover bytes far past its end. The second range runs from kFar
// + 1 for kFar bytes and so includes kFar + 7, which even the handle that owns the lock cannot
// lock again.
TYPED_TEST(FileRules, ALockLastsUntilItIsUndoneOrItsFileIsClosed) {
    constexpr uint64_t kFar = 1'000'000'000;
    ASSERT_TRUE(MEMOWRIT("A", ""));
    FileHandle first = FOPEN("A", kShared);
    const FileHandle second = FOPEN("A", kShared);
    ASSERT_EQ(first.file->Lock(kFar, 1), kOk);
    ASSERT_EQ(first.file->Lock(kFar + 1, kFar), kOk);
    EXPECT_EQ(second.file->Lock(kFar + 7, 1), kLockViolation);
    EXPECT_EQ(first.file->Lock(kFar + 7, 1), kLockViolation);

    // Gives back just the one-byte range; the long one stays until its handle is closed below.
    EXPECT_EQ(first.file->Unlock(kFar, 1), kOk);
    EXPECT_EQ(second.file->Lock(kFar, 1), kOk);
    FCLOSE(first);
    EXPECT_EQ(second.file->Lock(kFar + 7, 1), kOk);
}

// The data starts zeroed, so a file that cannot be queried gives 0.
uint64_t WriteTime(const std::string& name) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExA(name.c_str(), GetFileExInfoStandard, &data);
    return std::bit_cast<uint64_t>(data.ftLastWriteTime);
}

std::string Names(Listing also) {
    std::string names;
    for (const DirectoryEntry& entry : DIRECTORY("", also)) names += entry.name + ' ';
    return names;
}

TEST(Disk, ListsHiddenAndSystemEntriesOnlyOnRequest) {
    const ScratchFolder folder;
    for (const char* name : {"H", "P", "S"}) ASSERT_TRUE(MEMOWRIT(name, "12"));
    ASSERT_TRUE(SetFileAttributesA("H", FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(SetFileAttributesA("S", FILE_ATTRIBUTE_SYSTEM));
    ASSERT_TRUE(CreateDirectoryA("Sub", nullptr));

    EXPECT_EQ(Names({}), "P ");
    EXPECT_EQ(Names({.folders = true}), ". .. P Sub ");
    // Asking for hidden and system entries does not bring in folders: Sub and the dot entries stay
    // out.
    EXPECT_EQ(Names({.hidden = true, .system = true}), "H P S ");
    EXPECT_EQ(DIRECTORY("P").at(0).size, 2u);
    EXPECT_TRUE(FILE("H"));
    EXPECT_EQ(CURDRIVE() + ":\\" + CURDIR(), folder.path());
    EXPECT_EQ(CURDIR(CURDRIVE()), CURDIR());
}

TEST(Disk, WildcardsGoByTheNameAndNotByItsShortAlias) {
    const ScratchFolder folder;
    for (const char* name : {"LONG NAME", "OLD.BASIC", "\xE8 LUNGO.BAS"})
        ASSERT_TRUE(MEMOWRIT(name, ""));
    const std::pair<const char*, size_t> cases[] = {
        {"*~*", 0}, {"????????", 0}, {"*.BAS", 1},    {"*.???", 1},  {"*.*", 3},
        {"*.", 1},  {"long*e  ", 1}, {"L*NAME.*", 1}, {"\xC8 *", 1}, {"*.BASIC", 1},
    };
    for (const auto& [pattern, count] : cases)
        EXPECT_EQ(DIRECTORY(pattern).size(), count) << pattern;

    // Only wildcards pass over the alias; given in full, it still finds its file.
    char alias[MAX_PATH];
    ASSERT_TRUE(GetShortPathNameA("LONG NAME", alias, MAX_PATH));
    EXPECT_TRUE(FILE(alias));
}

// Every name in the folder, as it is on the disk: the code page spells "p\u0101pa" as "papa".
std::set<std::wstring> FileNames() {
    std::set<std::wstring> names;
    WIN32_FIND_DATAW found;
    const UniqueFind search{FindFirstFileW(L"*", &found)};
    // The first entry comes with the search itself, so it is handled before FindNextFileW is
    // asked; a failed search skips the loop.
    for (bool more{search}; more; more = FindNextFileW(search.get(), &found)) {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.insert(found.cFileName);
    }
    return names;
}

// Files that an erase or a rename may take by many spellings, and links of the host's, which Wine
// shows as the files that they lead to, and would let either take through them.
class Links : public testing::Test {
protected:
    // Runs as the initializer of `made`, and uses EXPECT because ASSERT cannot be used in a
    // function that returns a value. Each file made by MEMOWRIT holds its own name, so its
    // contents later tell which file was moved or lost.
    static bool Make(char* alias) {
        for (const char* name : {"PRECIOUS", "PLAIN", "THROUGH A LINK", "LONG NAME", "READ ONLY",
                                 "TARGET", "DOTTED", "\xE8 LUNGO", "SHARED"}) {
            EXPECT_TRUE(MEMOWRIT(name, name));
        }
        EXPECT_TRUE(
            CloseHandle(CreateFileW(kForeign, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr)));
        EXPECT_TRUE(CreateHardLinkA("HARD", "SHARED", nullptr));
        EXPECT_TRUE(CreateDirectoryA("SUB", nullptr));
        EXPECT_TRUE(SetFileAttributesA("READ ONLY", FILE_ATTRIBUTE_READONLY));
        return GetShortPathNameA("LONG NAME", alias, MAX_PATH);
    }
    // This body runs before the members are destroyed, so the attribute is gone by the time the
    // scratch folder is cleared away.
    ~Links() override { SetFileAttributesA("READ ONLY", FILE_ATTRIBUTE_NORMAL); }

    // What a link's name answers: where the link can be removed alone, as on Windows, it is taken
    // itself.
    OsError Refused() const { return toFile.Exists() ? ERROR_CANT_ACCESS_FILE : kOk; }

    // The files that no link's name may take, and the links that stay.
    std::set<std::wstring> Kept(std::set<std::wstring> others) const {
        // HERE is never listed, because FileNames skips folders.
        others.insert({L"PRECIOUS", L"TARGET", kForeign, L"SHARED"});
        if (toFile.Exists()) others.insert({L"LINK", L"target", L"papa"});
        return others;
    }

    static constexpr const wchar_t* kForeign = L"p\u0101pa";
    // "target" differs from its file only in case, and "papa" from its file only in the code
    // page's spelling, so a loose comparison would take the file for the link. The HERE forms
    // reach a link by way of another link.
    static constexpr const char* kLinks[] = {"LINK",   "link", "HERE\\LINK",
                                             "target", "papa", "HERE\\papa"};

    const ScratchFolder folder;
    // Declared before `made`, since Make fills it; a later initializer would empty it again.
    // Members are destroyed in reverse, so the links go before the folder that holds them.
    char alias[MAX_PATH] = "";
    const bool made = Make(alias);  // before the links, whose targets must be there
    const HostLink toFile{"LINK", "PRECIOUS", HostLink::kFile};
    const HostLink otherCase{"target", "TARGET", HostLink::kFile};
    const HostLink otherLetter{"papa", kForeign, HostLink::kFile};
    const HostLink toFolder{"HERE", "."};
};

TEST_F(Links, AnEraseTakesTheFileThatItNamesAndNeverALinksTarget) {
    ASSERT_TRUE(made);
    for (const char* link : kLinks) EXPECT_EQ(fileSystem->Erase(link), Refused()) << link;
    EXPECT_EQ(*MEMOREAD("PRECIOUS") + *MEMOREAD("TARGET"), "PRECIOUSTARGET");

    // One file for each kind of spelling: another case, a path through a folder link, trailing
    // dots and spaces, an accented letter, a hard link and a short alias. The cast gives the list
    // a single element type.
    for (const char* name : {"plain", "HERE\\THROUGH A LINK", "dotted. .", "\xE8 lungo", "HARD",
                             static_cast<const char*>(alias)}) {
        EXPECT_EQ(fileSystem->Erase(name), kOk) << name;
    }
    EXPECT_EQ(fileSystem->Erase("READ ONLY"), kAccessDenied);
    EXPECT_EQ(fileSystem->Erase("SUB"), kAccessDenied);
    EXPECT_EQ(fileSystem->Erase("MISSING"), kFileNotFound);
    EXPECT_EQ(FileNames(), Kept({L"READ ONLY"}));
    // Erasing HARD took away one of two names, and the contents live on under the other.
    EXPECT_EQ(MEMOREAD("SHARED"), "SHARED");
}

TEST_F(Links, ARenameMovesTheFileThatItNamesAndNeverALinksTarget) {
    ASSERT_TRUE(made);
    for (const char* link : kLinks) EXPECT_EQ(fileSystem->Rename(link, "MOVED"), Refused()) << link;
    EXPECT_EQ(FRENAME("TARGET", "PRECIOUS"), -1);
    EXPECT_EQ(FERROR(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(fileSystem->Rename("plain", "Plain"), kOk);  // a name that the file bears itself
    EXPECT_EQ(*MEMOREAD("PRECIOUS") + *MEMOREAD("TARGET"), "PRECIOUSTARGET");

    const std::pair<const char*, const char*> moves[] = {
        {"plain", "1"},      {"HERE\\THROUGH A LINK", "HERE\\2"},
        {alias, "3"},        {"dotted. .", "4"},
        {"\xE8 lungo", "5"}, {"HARD", "6"},
        {"READ ONLY", "7"},  {"SUB\\", "8"},
    };
    // Unlike an erase, a rename is allowed on a read-only file, and on a folder, even one written
    // with a trailing backslash.
    for (const auto& [from, to] : moves) EXPECT_EQ(fileSystem->Rename(from, to), kOk) << from;
    // The attribute moved along with the file, so the destructor, which uses the old name, would
    // not clear it.
    SetFileAttributesA("7", FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(FileNames(), Kept({L"1", L"2", L"3", L"4", L"5", L"6", L"7"}));
    EXPECT_EQ(*MEMOREAD("2") + *MEMOREAD("6"), "THROUGH A LINKSHARED");
    EXPECT_EQ(GetFileAttributesA("8"), DWORD{FILE_ATTRIBUTE_DIRECTORY});
}

TEST_F(Links, AFolderIsRemovedOnlyEmptyAndNeverThroughALink) {
    ASSERT_TRUE(made);
    ASSERT_TRUE(CreateDirectoryA("EMPTY", nullptr) && CreateDirectoryA("SUB\\INNER", nullptr));
    {
        // Scoped so that AWAY is gone before EMPTY itself is removed below.
        const HostLink toEmpty{"AWAY", "EMPTY"};
        for (const char* link : {"AWAY", "AWAY\\", "HERE\\AWAY"})
            EXPECT_EQ(RemoveEmptyFolder(link), toEmpty.Exists() ? ERROR_CANT_ACCESS_FILE : kOk)
                << link;
        EXPECT_EQ(GetFileAttributesA("EMPTY"), DWORD{FILE_ATTRIBUTE_DIRECTORY});
    }
    EXPECT_EQ(RemoveEmptyFolder("SUB"), ERROR_DIR_NOT_EMPTY);
    EXPECT_EQ(RemoveEmptyFolder("PLAIN"), ERROR_DIRECTORY);
    EXPECT_EQ(RemoveEmptyFolder("MISSING"), kFileNotFound);
    // The order matters: SUB can go only after INNER has. A link on the way to a folder is fine,
    // as long as the last name is not a link itself.
    for (const char* name : {"HERE\\SUB\\INNER", "sub\\", "empty"})
        EXPECT_EQ(RemoveEmptyFolder(name), kOk) << name;
    EXPECT_EQ(GetFileAttributesA("SUB"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesA("EMPTY"), INVALID_FILE_ATTRIBUTES);
}

// A path of 256 characters or more takes the system more than MAX_PATH with its prefix, and one
// reached through a link may be longer than any that the ANSI calls take.
TEST(Disk, NamesNearThePathLimitAreErasedAndRenamed) {
    const ScratchFolder folder;
    const size_t here = folder.path().size() + 1;
    // These are lengths of the whole path: with a folder path of 40 characters, `here` is 41 and a
    // length of 255 leaves 214 for the name. 259 is the most that fits MAX_PATH with its closing
    // zero. The new name drops a letter and gains a "Z", so it is equally long.
    for (size_t length = 255; length <= 259; ++length) {
        const std::string name(length - here, static_cast<char>('A' + length - 255));
        const std::string moved = name.substr(1) + 'Z';
        ASSERT_TRUE(MEMOWRIT(name, "x")) << length;
        EXPECT_EQ(fileSystem->Rename(name, moved), kOk) << length;
        EXPECT_EQ(fileSystem->Erase(moved), kOk) << length;
    }

    const std::string deep = std::string(150, 'D') + '\\' + std::string(150, 'E');
    // Two names of 150 and a backslash make 301 characters before the folder's own path is added,
    // so only a wide call with this prefix can make the folders, one level at a time.
    const std::wstring wideDeep = L"\\\\?\\" + ANSITOWIDE(folder.path() + '\\' + deep);
    ASSERT_TRUE(CreateDirectoryW(wideDeep.substr(0, wideDeep.rfind(L'\\')).c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(wideDeep.c_str(), nullptr));
    ASSERT_TRUE(MEMOWRIT("PRECIOUS", "PRECIOUS"));
    {
        const HostLink shortcut("SHORT", deep);
        // Two levels up from the deep folder is the scratch folder, where PRECIOUS lies.
        const HostLink away("SHORT\\LINK", "../../PRECIOUS", HostLink::kFile);
        ASSERT_TRUE(MEMOWRIT("SHORT\\FILE", "x"));
        EXPECT_EQ(fileSystem->Rename("SHORT\\FILE", "SHORT\\MOVED"), kOk);
        EXPECT_EQ(MEMOREAD("SHORT\\MOVED"), "x");
        EXPECT_EQ(fileSystem->Erase("SHORT\\MOVED"), kOk);
        const OsError refused = away.Exists() ? ERROR_CANT_ACCESS_FILE : kOk;
        EXPECT_EQ(fileSystem->Rename("SHORT\\LINK", "SHORT\\MOVED"), refused);
        EXPECT_EQ(fileSystem->Erase("SHORT\\LINK"), refused);
    }
    EXPECT_EQ(MEMOREAD("PRECIOUS"), "PRECIOUS");
    // This succeeds only on an empty folder, so it also shows that no file or link was left in it.
    EXPECT_TRUE(RemoveDirectoryW(wideDeep.c_str())) << GetLastError();
    EXPECT_TRUE(RemoveDirectoryW(wideDeep.substr(0, wideDeep.rfind(L'\\')).c_str()));
    EXPECT_THAT(DIRECTORY("*", {.folders = true}), testing::SizeIs(3));  // ".", ".." and PRECIOUS
}

// No rename leaves its volume: a file goes as a copy, and a folder stays.
TEST(Disk, AFileMovesToAnotherVolumeAsACopy) {
    const ScratchFolder folder;
    const std::string away = R"(Z:\dev\shm\moved-)" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(MEMOWRIT("PROBE", ""));
    // Without MOVEFILE_COPY_ALLOWED the system refuses to move between volumes, so success means
    // that both paths are on one volume.
    if (MoveFileExA("PROBE", away.c_str(), 0)) {
        DeleteFileA(away.c_str());
        GTEST_SKIP() << "this machine has no second volume";
    }
    ASSERT_EQ(GetLastError(), ERROR_NOT_SAME_DEVICE);

    ASSERT_TRUE(MEMOWRIT("MOVING", "contents"));
    ASSERT_TRUE(MEMOWRIT("PRECIOUS", "PRECIOUS"));
    ASSERT_TRUE(CreateDirectoryA("STAYS", nullptr));
    // A fixed time, which a copy stamped at its making would not show.
    FILETIME written{.dwLowDateTime = 0, .dwHighDateTime = 0x01D00000};
    {
        const UniqueHandle file{
            CreateFileA("MOVING", FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
        ASSERT_TRUE(SetFileTime(file.get(), nullptr, nullptr, &written));
    }
    const HostLink link("LINK", "PRECIOUS", HostLink::kFile);
    if (link.Exists()) {
        EXPECT_EQ(fileSystem->Rename("LINK", away), ERROR_CANT_ACCESS_FILE);
    }
    EXPECT_NE(fileSystem->Rename("STAYS", away), kOk);
    ASSERT_TRUE(MEMOWRIT("READ ONLY", "") &&
                SetFileAttributesA("READ ONLY", FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(fileSystem->Rename("READ ONLY", away), kAccessDenied);  // and takes its copy back
    SetFileAttributesA("READ ONLY", FILE_ATTRIBUTE_NORMAL);
    // This could not succeed if the refused move of READ ONLY had left its copy under the new
    // name.
    EXPECT_EQ(fileSystem->Rename("MOVING", away), kOk);
    EXPECT_EQ(fileSystem->Rename("PRECIOUS", away), ERROR_ALREADY_EXISTS);

    EXPECT_EQ(MEMOREAD(away), "contents");
    EXPECT_EQ(WriteTime(away), std::bit_cast<uint64_t>(written));
    EXPECT_EQ(fileSystem->Erase(away), kOk);
    EXPECT_EQ(MEMOREAD("PRECIOUS"), "PRECIOUS");
    EXPECT_FALSE(FILE("MOVING"));
    EXPECT_TRUE(FILE("READ ONLY"));
    EXPECT_EQ(GetFileAttributesA("STAYS"), DWORD{FILE_ATTRIBUTE_DIRECTORY});
}

// A file large enough that a move to another volume takes a while, and every block of which says
// where it belongs.
constexpr int kBlocks = 256;
constexpr DWORD kBlock = 1 << 20;

// As 7 is odd, the 256 blocks get 256 different bytes: block 0 is filled with 1, block 1 with 8,
// and block 37 with 260 cut to 4.
std::string Block(int number) { return std::string(kBlock, static_cast<char>(number * 7 + 1)); }

bool IsWholeBigFile(const std::string& name) {
    const UniqueHandle file{CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, 0, nullptr)};
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart != int64_t{kBlocks} * kBlock)
        return false;
    std::string block(kBlock, '\0');
    for (int number = 0; number < kBlocks; ++number) {
        DWORD count = 0;
        // A short read leaves bytes of the block before, which differ, so it fails the comparison
        // too.
        if (!ReadFile(file.get(), block.data(), kBlock, &count, nullptr) || block != Block(number))
            return false;
    }
    return true;
}

// Whatever the moving program is doing when it is killed, the new name holds the whole file or
// nothing, and where it holds nothing the file is whole where it was.
TEST(Disk, AMoveToAnotherVolumeLeavesTheWholeFileOrNoneUnderTheNewNameWhenKilled) {
    const ScratchFolder folder;
    const std::string away = R"(Z:\dev\shm\moves-)" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryA(away.c_str(), nullptr));
    // Works only once the folder is empty, so the test deletes what it puts there.
    const AtExit removeAway([&] { RemoveDirectoryA(away.c_str()); });
    ASSERT_TRUE(MEMOWRIT("PROBE", ""));
    if (MoveFileExA("PROBE", (away + "\\PROBE").c_str(), 0)) {
        DeleteFileA((away + "\\PROBE").c_str());
        GTEST_SKIP() << "this machine has no second volume";
    }
    {
        const UniqueHandle big{
            CreateFileA("BIG", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr)};
        for (int number = 0; number < kBlocks; ++number) {
            DWORD written = 0;
            ASSERT_TRUE(WriteFile(big.get(), Block(number).data(), kBlock, &written, nullptr));
        }
    }
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    const std::string mover = FolderPart(program) + "win32_mover.exe";
    const std::string moved = away + "\\BIG";

    // The copy as it appears in the other folder, under whichever name, or the new name.
    const auto inAway = [&] { return DIRECTORY(away + "\\*", {.hidden = true}); };
    // The moments to kill at: a copy has appeared, half of its 256 MiB is there, and the new name
    // exists.
    const std::function<bool()> stages[] = {
        [&] { return !inAway().empty(); },
        [&] {
            const auto entries = inAway();
            return !entries.empty() && entries[0].size >= uint64_t{kBlocks / 2} * kBlock;
        },
        [&] { return GetFileAttributesA(moved.c_str()) != INVALID_FILE_ATTRIBUTES; },
    };
    for (size_t stage = 0; stage < std::size(stages); ++stage) {
        const Process moving(mover, "BIG \"" + moved + '"');
        // A mover that finishes before its stage is seen ends the wait as well; the checks below
        // hold for a finished move too.
        user::WaitUntil([&] { return stages[stage]() || moving.HasEnded(); }, "the copy");
        moving.Kill();
        const bool isThere = GetFileAttributesA(moved.c_str()) != INVALID_FILE_ATTRIBUTES;
        if (isThere) {
            EXPECT_TRUE(IsWholeBigFile(moved)) << stage;
        } else {
            EXPECT_TRUE(IsWholeBigFile("BIG")) << stage;
        }
        // Brings the file back for the next stage; the leftovers of a broken copy are then
        // deleted, hidden ones included.
        if (!FILE("BIG")) {
            ASSERT_TRUE(MoveFileExA(moved.c_str(), "BIG", MOVEFILE_COPY_ALLOWED));
        }
        for (const DirectoryEntry& entry : inAway())
            DeleteFileA((away + '\\' + entry.name).c_str());
    }
    // Left alone, the same move has to finish, even after three that were cut off.
    const Process moving(mover, "BIG \"" + moved + '"');
    moving.AwaitEnd();
    EXPECT_FALSE(FILE("BIG"));
    EXPECT_TRUE(IsWholeBigFile(moved));
    EXPECT_EQ(DeleteFileA(moved.c_str()), TRUE);
}

TEST(Disk, ANameIsNotCutShortAtAZeroByte) {
    const ScratchFolder folder;
    ASSERT_TRUE(MEMOWRIT("A", "a"));
    // The suffix keeps all three characters. Cut at the zero, the names would be "A" and "C", and
    // these calls would find, overwrite, erase or rename the real file.
    EXPECT_FALSE(FILE("A\0B"s));
    EXPECT_FALSE(MEMOWRIT("A\0B"s, "b"));
    EXPECT_EQ(FERASE("A\0B"s), -1);
    EXPECT_EQ(FRENAME("A", "C\0D"s), -1);
    EXPECT_EQ(MEMOREAD("A"), "a");
}

}  // namespace
}  // namespace ze
