#include "data/session.h"

#include "data/crypt.h"
#include "data/shared_folder.h"
#include "runtime/variables.h"
#include "services/area_close.h"

namespace ze {
namespace {

Value Variable(const char* name) { return *FindVariable(name); }

class Session : public SharedFolderTest {
protected:
    static void MakeUsers(const std::vector<std::tuple<std::string, std::string, int>>& users) {
        DBGEN("USERS", {{"USERID", FieldType::kCharacter, 10},
                        {"PASSWD", FieldType::kCharacter, 6},
                        {"LEVEL", FieldType::kNumeric, 1}});
        DBOPEN({.cFile = "USERS"});
        ORDBUILD({.cBag = "USERS", .cKey = "USERS->USERID"});
        for (const auto& [name, password, level] : users) {
            DBAPP();
            FIELDPUT("USERID", CRYPT(PADR(name, 10)));
            FIELDPUT("PASSWD", CRYPT(PADR(password, 6)));
            FIELDPUT("LEVEL", level);
        }
        DBCLOSE();
    }

    static void Fill(int field, const std::string& text) {
        const HWND edit = GetDlgItem(user::AwaitWindow("Utente"), field);
        user::Click(edit);
        user::Press(VK_HOME);
        user::Press(VK_END, VK_SHIFT);
        user::Press(VK_DELETE);
        user::Type(text);
    }

    static void Confirm() { user::Click(GetDlgItem(user::AwaitWindow("Utente"), 201)); }

    void ExpectRefusal(const std::string& text) {
        Confirm();
        user::WaitUntil([&] { return !boxes.shown.empty(); }, text);
        user::AwaitWindow("Utente");
        EXPECT_THAT(boxes.TakeTexts(), ElementsAre(text));
        EXPECT_EQ(Variable("VAV_PASSWD"), "");
        EXPECT_EQ(Variable("VAV_LEVEL"), 1);
    }

    static void LogInByName(const std::string& name) {
        user::Drive([] { USER(false); },
                    [&] {
                        Fill(101, name);
                        Confirm();
                    });
    }

    const PrivateVariable setting{"usr_name", "AB"};
};

TEST_F(Session, WithoutALoginHasAFolderOfItsOwnUntilTheEnd) {
    USER();
    EXPECT_THAT(SETUSER(), StartsWith("\x7F" + DTOS(DATE()).substr(0, 2)));
    EXPECT_EQ(Variable("VAV_USER"), SETUSER());
    EXPECT_EQ(SETTEMP(), FULLNAME("temp\\") + SETUSER() + '\\');
    EXPECT_EQ(Variable("VAV_TEMP"), SETTEMP());
    EXPECT_FALSE(FOPEN(SETTEMP() + "USER", {.shared = true}));
    EXPECT_EQ(FERROR(), kSharingViolation);
    EXPECT_FALSE(FILE("*.USR"));
    EXIT$();
    EXPECT_TRUE(REMOVEDIR("temp"));
}

TEST_F(Session, EndsWithoutErasingAFolderThatItDidNotMake) {
    MEMOWRIT("MINE", "");
    USER();
    const std::string made = SETTEMP();
    SETTEMP(".\\");
    EXIT$();
    EXPECT_TRUE(FILE("MINE"));

    INIT$();
    EXPECT_FALSE(DIR(made)) << "the start-up sweep takes what is left";
}

TEST_F(Session, NeverTakesAFolderThatExists) {
    const DateTime now = Now();
    for (int hundredth = 0; hundredth < 100; ++hundredth) {
        const std::string folder =
            "temp\\\x7F" + DTOS(now.date) + std::to_string(now.milliseconds / 10 + hundredth);
        CREATEDIR(folder);
        MEMOWRIT(folder + "\\THEIRS", "");
    }
    USER();
    EXPECT_FALSE(FILE(SETTEMP() + "THEIRS"));
}

TEST_F(Session, EndsTheProgramWhenItsFolderCannotBeMade) {
    REMOVEDIR("temp");
    EXPECT_THROW(USER(), Quit);
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre(StartsWith("Impossibile creare la cartella ")));
    EXPECT_FALSE(userSession.IsOpen());
}

// As where it could be made, but would not hold the names of the session's files.
TEST_F(Session, EndsTheProgramWhenItsFolderWouldNotHoldItsFiles) {
    const std::string temp = FolderOfLength(235);
    SetEnvironmentVariableA("TEMP", temp.c_str());
    EXPECT_THROW(USER(), Quit);
    EXPECT_THAT(boxes.TakeTexts(),
                ElementsAre(StartsWith("Impossibile creare la cartella " + temp + "\\\x7F")));
    EXPECT_FALSE(userSession.IsOpen());
    EXPECT_THAT(DIRECTORY(temp + "\\\x7F*", {.folders = true}), IsEmpty());
}

TEST_F(Session, TheSharedSettingsFileStandsInForTheLoginAndIsFilledOnce) {
    MEMOWRIT("USER.USR", " \r\n\x1A");
    USER(true);
    EXPECT_EQ(Variable("VAV_USER"), "USER");
    EXPECT_THAT(*MEMOREAD("USER.USR"), StartsWith("USR_NAME"));

    userSession = {};
    MEMOWRIT("USER.USR", "mine");
    USER(true);
    EXPECT_EQ(MEMOREAD("USER.USR"), "mine");
}

TEST_F(Session, ANameAloneMustBeAFileName) {
    user::Drive([] { USER(false); },
                [&] {
                    ExpectRefusal("Campo non valido.");
                    for (const char* elsewhere : {"..\\x", "lpt1.x"}) {
                        Fill(101, elsewhere);
                        ExpectRefusal("Identificativo utente non valido.");
                    }
                    Fill(101, " annamaria");
                    Screenshot(user::AwaitWindow("Utente"), "login-name");
                    Confirm();
                });
    EXPECT_EQ(Variable("VAV_USER"), "ANNAMAR");
    EXPECT_THAT(*MEMOREAD("ANNAMAR.USR"), StartsWith("USR_NAME"));

    userSession = {};
    MEMOWRIT("ANNAMAR.USR", "mine");
    LogInByName("annamar");
    EXPECT_EQ(MEMOREAD("ANNAMAR.USR"), "mine");
}

TEST_F(Session, NoNameSwitchesTheLoginOff) {
    LogInByName("user");
    EXPECT_EQ(SETUSER(), "USER");
    EXPECT_FALSE(FILE("USER.USR"));
}

TEST_F(Session, OnlyTheWholeNameWithItsPasswordGetsIn) {
    MakeUsers({{"ANNAMARIA", "Pw 1", 7}, {"OPEN", "", 9}});
    MakePeople();
    user::Drive([] { USER(true); },
                [&] {
                    Fill(101, "annamaria");
                    ExpectRefusal("Campo non valido.");
                    for (const char* wrong : {"Pw", "pw 1"}) {
                        Fill(102, wrong);
                        ExpectRefusal("Password non corretta.");
                    }
                    ExpectRefusal("Campo non valido.");

                    Fill(101, "open");
                    Fill(102, "x");
                    ExpectRefusal("Password non corretta.");
                    Fill(101, "anna");
                    Fill(102, "Pw 1");
                    ExpectRefusal("Utente non abilitato.");
                    Fill(101, "annamaria");
                    Screenshot(user::AwaitWindow("Utente"), "login-password");
                    Confirm();
                });
    EXPECT_EQ(Variable("VAV_USER"), "ANNAMARIA");
    EXPECT_EQ(Variable("VAV_PASSWD"), "Pw 1  ");
    EXPECT_EQ(Variable("VAV_LEVEL"), 7);
    EXPECT_THAT(*MEMOREAD("ANNAMARIA.USR"), testing::Not(testing::HasSubstr("Pw")));
    EXPECT_EQ(ALIAS(), "PEOPLE");
    EXPECT_THAT(UsedAreas(), ElementsAre(1));
}

TEST_F(Session, ATableThatGoesMissingLetsNobodyInAndCancellingEndsTheProgram) {
    MakeUsers({{"ANNA", "x", 7}});
    user::Drive([] { EXPECT_THROW(USER(true), Quit); },
                [&] {
                    Fill(101, "anna");
                    Fill(102, "x");
                    DELETEFILE("USERS.NTX");
                    ExpectRefusal("Impossibile aprire il file USERS.NTX.");
                    DELETEFILE("USERS.DBF");
                    ExpectRefusal("Utente non abilitato.");
                    user::Press(VK_ESCAPE);
                });
    EXPECT_FALSE(userSession.IsOpen());
}

TEST_F(Session, EndsTheProgramWithoutUsers) {
    MakeUsers({});
    EXPECT_THROW(USER(true), Quit);
    EXPECT_THAT(UsedAreas(), IsEmpty());
}

TEST(Crypt, IsItsOwnInverse) {
    for (int pair = 0; pair < 0x10000; ++pair) {
        const std::string text{static_cast<char>(pair), static_cast<char>(pair >> 8)};
        ASSERT_EQ(CRYPT(CRYPT(text)).AsText(), text);
    }
    for (const double number : {1.0, -0.1, 1e300}) {
        EXPECT_NE(CRYPT(number), number);
        EXPECT_EQ(CRYPT(CRYPT(number)), number);
    }
    EXPECT_EQ(CRYPT("Ab1 "), "\xD4\xF7\xA4 ");
    EXPECT_EQ(CRYPT(true), true);
}

}  // namespace
}  // namespace ze
