/*
 * Runs the file functions on a disk held in memory and checks what they leave there and which
 * error code they report. The fixture's disk_ needs no passing around: while it exists, the
 * functions work on it, and tests plant or read contents through Bytes. FailAt picks the operation
 * that is to fail, which reaches error paths a real disk seldom takes.
 */
#include "runtime/files.h"

#include <gmock/gmock.h>

#include "runtime/errors.h"
#include "runtime/settings.h"
#include "runtime/variables.h"
#include "support/memory_file_system.h"

namespace ze {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::Field;

// A dot in a folder's name does not start an extension, a drive's colon ends the folder part, and
// a bare final dot counts as an extension, so NET. gets no default.
TEST(FileName, OnlyTheLastPartHasAnExtension) {
    EXPECT_EQ(FolderPart("a\\b/c.d"), "a\\b/");
    EXPECT_EQ(NamePart("C:c.d"), "c.d");
    EXPECT_EQ(WithoutExtension("a.b\\c.d.e"), "a.b\\c.d");
    EXPECT_EQ(WithDefaultExtension("a.b\\c", ".DBF"), "a.b\\c.DBF");
    EXPECT_EQ(WithDefaultExtension("NET.", ".DBF"), "NET.");
}

class Files : public testing::Test {
protected:
    MemoryFileSystem disk_;
};

TEST_F(Files, NamesGoToTheDiskInUpperCaseAndFoldersAreNoFiles) {
    const ScopedValue upper{settings.upperCaseFileNames, true};
    EXPECT_EQ(ApplyNameCase("Sub/a.txt"), "Sub/A.TXT");
    disk_.MakeFolder("Sub");
    // A zero byte and 0x1A are ordinary contents here; neither may end the text when it is read
    // back.
    ASSERT_TRUE(MEMOWRIT("Sub\\a.txt", "x\0\x1A"s));
    EXPECT_EQ(FRENAME("Sub\\a.txt", "Sub\\b.txt"), 0);
    EXPECT_THAT(DIRECTORY("Sub\\"), ElementsAre(Field(&DirectoryEntry::name, "B.TXT")));
    EXPECT_EQ(MEMOREAD("Sub\\b.txt"), "x\0\x1A"s);

    EXPECT_TRUE(FILE("Sub\\*.t?t"));
    EXPECT_FALSE(FILE("Sub"));
    EXPECT_FALSE(FILE("Sub\\"));
    EXPECT_EQ(DIRECTORY("S*", {.folders = true}).size(), 1u);
}

TEST_F(Files, AFailureLeavesItsReason) {
    EXPECT_EQ(FERASE("A"), -1);
    EXPECT_EQ(FERROR(), kFileNotFound);

    disk_.Bytes("A") = "abc";
    FileHandle held = FOPEN("A");
    EXPECT_EQ(FREAD(held, 2), "ab");
    EXPECT_EQ(FREAD(held, 2), "c");
    // Reading fewer bytes than asked, at the end of the file, is no error.
    EXPECT_EQ(FERROR(), kOk);
    // The handle is still open, so a second reader is turned away until FCLOSE.
    EXPECT_EQ(MEMOREAD("A"), std::nullopt);
    EXPECT_EQ(FERROR(), kSharingViolation);
    FCLOSE(held);
    EXPECT_EQ(FREAD(held, 1), "");

    // Each round fails one operation later than the last, until a copy completes without reaching
    // the failing one. Success and a triggered failure must exclude each other, so a failure that
    // goes unreported is caught at whichever step it occurs.
    for (int operation = 1;; ++operation) {
        disk_.FailAt(operation);
        const bool copied = MEMOWRIT("B", "abc") && MEMOREAD("B");
        ASSERT_NE(copied, disk_.Mend());
        if (copied) break;
        EXPECT_EQ(FERROR(), kDiskFull);
    }
}

TEST_F(Files, AnOwnFileTakesTheNameOfALeftoverButNotOfAFileInUse) {
    disk_.Bytes("A") = "left over";
    FileHandle own = CreateOwnFile("A");
    EXPECT_EQ(disk_.Bytes("A"), "");

    // The same name was taken over a moment ago; now an open handle holds it, and that is what
    // makes the difference.
    EXPECT_FALSE(CreateOwnFile("A"));
    EXPECT_EQ(FERROR(), kSharingViolation);
    FCLOSE(own);
    EXPECT_FALSE(CreateOwnFile("Missing\\A"));
    EXPECT_EQ(FERROR(), kPathNotFound);
}

// A variable's record is 32 bytes, padded with zeros: the name in front, its type at 11, its size
// at 16 and its decimals at 17.
std::string Header(std::string name, char type, char size, char decimals = 0) {
    name.resize(32);
    name[11] = type;
    name[16] = size;
    name[17] = decimals;
    return name;
}

TEST_F(Files, VariablesThatMatchAreSavedInTheOrderOfTheirNames) {
    SetPublic("SAVED_NAME", "hidden");
    SetPublic("saved_a_long_name", Number{.value = 1.5, .width = 3, .decimals = 2});
    SetPublic("SAVED_UNSET", {});
    SetPublic("NOT_SAVED_", 1);
    {
        const PrivateVariable name{"Saved_Name", "AB"};
        const PrivateVariable day{"SAVED_DAY", Date{2'097'152}};
        const PrivateVariable noon{"SAVED_NOON", DateTime{Date{2'097'152}, 43'200'000}};
        const PrivateVariable flag{"SAVED_OK", true};
        const PrivateVariable large{"SAVED_HUGE", std::string(32'767, 'x')};
        SaveVariables("A.USR", "saved_*");
    }
    // Names are cut to ten characters, and the private value AB is saved in place of the public
    // one it hides. Dates are stored as doubles, with noon adding 0.5 to the day. Size 6 is three
    // digits, a point and two decimals; size 3 is AB with its closing zero. The unset variable and
    // the text of 32,767 characters are left out.
    EXPECT_EQ(disk_.Bytes("A.USR"),
              Header("SAVED_A_LO", '\xCE', 6, 2) + "\0\0\0\0\0\0\xF8\x3F"s +
                  Header("SAVED_DAY", '\xC4', 1) + "\0\0\0\0\0\0\x40\x41"s +
                  Header("SAVED_NAME", '\xC3', 3) + "AB\0"s + Header("SAVED_NOON", '\xD4', 1) +
                  "\0\0\0\x40\0\0\x40\x41"s + Header("SAVED_OK", '\xCC', 1) + "\x01\x1A");
    EXPECT_EQ(*FindVariable("saved_name"), "hidden");
    EXPECT_EQ(FindVariable("SAVED_DAY"), nullptr);
}

TEST_F(Files, VariablesThatCannotBeSavedAreAnError) {
    EXPECT_THAT([] { SaveVariables("MISSING\\A.USR", "*"); },
                testing::Throws<ErrorRecord>(Field(&ErrorRecord::osCode, kPathNotFound)));
    // The first operation succeeds, so the failure strikes after the saving has begun.
    disk_.FailAt(2);
    EXPECT_THAT([] { SaveVariables("A.USR", "*"); },
                testing::Throws<ErrorRecord>(Field(&ErrorRecord::subCode, kSubCodeDiskFull)));
}

}  // namespace
}  // namespace ze
