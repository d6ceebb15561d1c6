#include "win32/ini.h"

#include <gmock/gmock.h>

#include "support/scratch_folder.h"
#include "win32/windows.h"

namespace ze {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Ini, KeysAndSectionsComeBackWholeAndInFileOrder) {
    const ScratchFolder folder;
    const std::string file = ".\\A.INI";
    EXPECT_THAT(GETPVPROFSECTIONNAMES(file), IsEmpty());

    const std::string longKey = std::string(60, 'a') + ' ' + std::string(60, 'b');
    ASSERT_TRUE(WRITEPPROSTRING("Table", "Table7", "x = y", file));
    ASSERT_TRUE(WRITEPPROSTRING("Table", longKey, "", file));
    ASSERT_TRUE(WRITEPPROSTRING("Alias", "Alias7", "z", file));

    EXPECT_EQ(GETPVPROFSTRING("Table", "Table7", "none", file), "x = y");
    EXPECT_EQ(GETPVPROFSTRING("Table", "Table8", "none", file), "none");
    EXPECT_THAT(GETPVPROFSECTION("Table", file), ElementsAre("Table7", longKey));
    EXPECT_THAT(GETPVPROFSECTION("Order", file), IsEmpty());
    EXPECT_THAT(GETPVPROFSECTIONNAMES(file), ElementsAre("Table", "Alias"));
}

TEST(Ini, ReadsTheSystemsProfile) {
    ASSERT_TRUE(WriteProfileStringA("IniTest", "Key", "a,b"));
    EXPECT_EQ(GETPROFSTRING("IniTest", "Key"), "a,b");
    EXPECT_THAT(GETPROFSECTION("IniTest"), ElementsAre("Key"));
    WriteProfileStringA("IniTest", nullptr, nullptr);
}

}  // namespace
}  // namespace ze
