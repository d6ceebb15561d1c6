#include "win32/disk.h"

#include <gmock/gmock.h>

#include <set>

#include "runtime/files.h"
#include "support/host_link.h"
#include "support/memory_file_system.h"
#include "support/scratch_folder.h"
#include "win32/windows.h"

namespace ze {
namespace {

using namespace std::string_literals;

constexpr OpenMode kShared{.access = OpenMode::kReadWrite, .shared = true};

OsError OpenError(std::string_view name, OpenMode mode) {
    FOPEN(name, mode);
    return FERROR();
}

// The portable folders are tested in memory, so both file systems have to keep the same rules.
template <class Place>
class FileRules : public testing::Test {
    Place place_;
};
using Places = testing::Types<ScratchFolder, MemoryFileSystem>;
TYPED_TEST_SUITE(FileRules, Places);

TYPED_TEST(FileRules, ReadsAndWritesGoByOffset) {
    FileHandle handle = FCREATE("A");
    ASSERT_EQ(handle.file->Write(2, "cdef"), kOk);
    ASSERT_EQ(handle.file->Resize(5), kOk);
    EXPECT_EQ(handle.file->Flush(), kOk);
    EXPECT_EQ(handle.file->Size().value, 5u);
    EXPECT_EQ(FREAD(handle, 9), "\0\0cde"s);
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
    EXPECT_EQ(FOPEN("A").file->Write(0, "x"), kAccessDenied);

    const FileHandle held = FOPEN("A", kShared);
    EXPECT_EQ(OpenError("A", kShared), kOk);
    EXPECT_EQ(OpenError("A", {}), kSharingViolation);
    EXPECT_EQ(fileSystem->Erase("A"), kSharingViolation);
    EXPECT_EQ(MEMOREAD("B"), "b");
    EXPECT_EQ(DIRECTORY("*.*").size(), 2u);
}

TYPED_TEST(FileRules, ALockLastsUntilItIsUndoneOrItsFileIsClosed) {
    constexpr uint64_t kFar = 1'000'000'000;
    ASSERT_TRUE(MEMOWRIT("A", ""));
    FileHandle first = FOPEN("A", kShared);
    const FileHandle second = FOPEN("A", kShared);
    ASSERT_EQ(first.file->Lock(kFar, 1), kOk);
    ASSERT_EQ(first.file->Lock(kFar + 1, kFar), kOk);
    EXPECT_EQ(second.file->Lock(kFar + 7, 1), kLockViolation);
    EXPECT_EQ(first.file->Lock(kFar + 7, 1), kLockViolation);

    EXPECT_EQ(first.file->Unlock(kFar, 1), kOk);
    EXPECT_EQ(second.file->Lock(kFar, 1), kOk);
    FCLOSE(first);
    EXPECT_EQ(second.file->Lock(kFar + 7, 1), kOk);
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

    char alias[MAX_PATH];
    ASSERT_TRUE(GetShortPathNameA("LONG NAME", alias, MAX_PATH));
    EXPECT_TRUE(FILE(alias));
}

// Wine shows a host's link to a file as that file, and would erase the target through it.
TEST(Disk, AnEraseTakesTheFileThatItNamesAndNeverALinksTarget) {
    const ScratchFolder folder;
    for (const char* name : {"PRECIOUS", "PLAIN", "THROUGH A LINK", "LONG NAME", "READ ONLY"})
        ASSERT_TRUE(MEMOWRIT(name, name));
    ASSERT_TRUE(CreateDirectoryA("SUB", nullptr));
    ASSERT_TRUE(SetFileAttributesA("READ ONLY", FILE_ATTRIBUTE_READONLY));
    const HostLink toFile("LINK", "PRECIOUS", HostLink::kFile);
    const HostLink toFolder("HERE", ".");
    char alias[MAX_PATH];
    ASSERT_TRUE(GetShortPathNameA("LONG NAME", alias, MAX_PATH));

    for (const char* link : {"LINK", "link", "HERE\\LINK"}) {
        const OsError error = fileSystem->Erase(link);
        EXPECT_EQ(error, toFile.Exists() ? ERROR_CANT_ACCESS_FILE : kOk) << link;
    }
    EXPECT_EQ(MEMOREAD("PRECIOUS"), "PRECIOUS");
    EXPECT_EQ(fileSystem->Erase("plain"), kOk);
    EXPECT_EQ(fileSystem->Erase("HERE\\THROUGH A LINK"), kOk);
    EXPECT_EQ(fileSystem->Erase(alias), kOk);
    EXPECT_EQ(fileSystem->Erase("READ ONLY"), kAccessDenied);
    EXPECT_EQ(fileSystem->Erase("SUB"), kAccessDenied);
    EXPECT_EQ(fileSystem->Erase("MISSING"), kFileNotFound);
    SetFileAttributesA("READ ONLY", FILE_ATTRIBUTE_NORMAL);

    std::set<std::string> left;
    for (const DirectoryEntry& entry : DIRECTORY("")) left.insert(entry.name);
    std::set<std::string> kept{"PRECIOUS", "READ ONLY"};
    if (toFile.Exists()) kept.insert("LINK");
    EXPECT_EQ(left, kept);
}

TEST(Disk, ANameIsNotCutShortAtAZeroByte) {
    const ScratchFolder folder;
    ASSERT_TRUE(MEMOWRIT("A", "a"));
    EXPECT_FALSE(FILE("A\0B"s));
    EXPECT_FALSE(MEMOWRIT("A\0B"s, "b"));
    EXPECT_EQ(FERASE("A\0B"s), -1);
    EXPECT_EQ(FRENAME("A", "C\0D"s), -1);
    EXPECT_EQ(MEMOREAD("A"), "a");
}

}  // namespace
}  // namespace ze
