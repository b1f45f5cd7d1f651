// Which scrapbook the program opens: the one named on the command line, the working folder's, the
// last one, or one the user is asked for; nothing is written into the home folder unasked.
#include "ServerDatabase.h"
#include "EnvironmentSetting.h"
#include "ScriptedPrompts.h"
#include "TestScrapbook.h"

#include "shell/ScrapbookChoice.h"
#include "shell/ServerFolder.h"
#include "shell/UserSettings.h"
#include "store/ScrapbookFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wk;
using wk::testing::ScriptedPrompts;
using wk::testing::TestScrapbook;

namespace {

// A home folder of the test's own, with nothing remembered.
class ScrapbookChoice : public ::testing::Test {
protected:
    void SetUp() override { shell::userSettings().clear(); }
    void TearDown() override { shell::userSettings().clear(); }
    QStringList homeEntries() const
    {
        return QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    QTemporaryDir home;
    const wk::testing::EnvironmentSetting ownHome{"HOME", home.path().toLocal8Bit()};
    ScriptedPrompts prompts;
};

} // namespace

TEST_F(ScrapbookChoice, WithoutAFolderTheWorkingFolderThenTheLastScrapbookIsOpened)
{
    WK_ONLY_ON_A_FILE("a scrapbook found in a folder");
    TestScrapbook book;
    TestScrapbook other;
    EXPECT_EQ(shell::chooseScrapbookFolder({}, other.dir(), prompts), other.dir()); // started in it

    shell::rememberScrapbookFolder(book.dir());
    EXPECT_EQ(shell::chooseScrapbookFolder({}, home.path(), prompts), QDir(book.dir()).absolutePath());
    EXPECT_TRUE(prompts.asked.isEmpty());
    EXPECT_TRUE(homeEntries().isEmpty());
}

TEST_F(ScrapbookChoice, WithNoScrapbookAnywhereTheUserIsAskedOnce)
{
    WK_ONLY_ON_A_FILE("a scrapbook found in a folder");
    TestScrapbook gone;
    shell::rememberScrapbookFolder(gone.dir());
    QFile::remove(gone.databasePath()); // the last scrapbook is no longer there

    // Declined, and no scrapbook chosen: nothing opens and nothing is written.
    EXPECT_EQ(shell::chooseScrapbookFolder({}, home.path(), prompts), std::nullopt);
    ASSERT_EQ(prompts.asked.size(), 3);
    EXPECT_EQ(prompts.asked[0].kind, "yesno"); // a new one?
    EXPECT_EQ(prompts.asked[1].kind, "yesno"); // on the family's server?
    EXPECT_EQ(prompts.asked[2].kind, "open");
    EXPECT_TRUE(homeEntries().isEmpty());

    // An existing scrapbook chosen in the dialog opens its folder.
    TestScrapbook existing;
    prompts.fileAnswers.enqueue(existing.databasePath());
    EXPECT_EQ(shell::chooseScrapbookFolder({}, home.path(), prompts), QDir(existing.dir()).absolutePath());

    // On the family's server: its name, the scrapbook's and the user's make the address opened;
    // a form without the server's name is asked again.
    prompts.yesNoAnswers.append({false, true});
    prompts.textAnswers.append({{"", "family", "mum"}, {" homeserver:5433 ", "family photos", "mum"}});
    EXPECT_EQ(shell::chooseScrapbookFolder({}, home.path(), prompts),
              "postgresql://mum@homeserver:5433/family%20photos");
    EXPECT_EQ(prompts.textFields.last().at(1).value, "family"); // what was typed stays
    EXPECT_EQ(prompts.toldTexts().size(), 1);

    // Yes makes a new scrapbook in Pictures/Wanderkeep and opens it.
    prompts.yesNoAnswers.enqueue(true);
    const QString fresh = home.filePath("Pictures/Wanderkeep");
    EXPECT_EQ(shell::chooseScrapbookFolder({}, home.path(), prompts), fresh);
    EXPECT_TRUE(QFileInfo(fresh + "/Velmora.mdb").isFile());
    EXPECT_EQ(homeEntries(), QStringList({"Pictures"}));
}

// A server scrapbook named on the command line is opened with this computer's folder for it: asked
// the first time, remembered for that scrapbook only, asked again when it is gone.
TEST_F(ScrapbookChoice, AServerScrapbookTakesThisComputersFolderAskedOnce)
{
    const QString family = QStringLiteral("postgresql://homeserver/family?user=mum");
    const QString school = QStringLiteral("postgresql://homeserver/school");
    EXPECT_EQ(shell::chooseScrapbookFolder({family}, home.path(), prompts), family);

    QTemporaryDir share;
    prompts.fileAnswers.enqueue(share.path());
    const auto first = shell::withThisComputersFolder(store::ScrapbookLocation(family), prompts);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->folder(), share.path());
    EXPECT_EQ(first->database(), family);
    EXPECT_EQ(prompts.asked.size(), 2); // told why, then the folder asked for

    ScriptedPrompts again;
    EXPECT_EQ(shell::withThisComputersFolder(store::ScrapbookLocation(family), again)->folder(),
              share.path());
    EXPECT_TRUE(again.asked.isEmpty());
    EXPECT_FALSE(
        shell::withThisComputersFolder(store::ScrapbookLocation(school), again).has_value()); // cancelled
    EXPECT_FALSE(again.asked.isEmpty());

    // Changed from the Edit Screen: remembered for the next start.
    QTemporaryDir other;
    again.fileAnswers.enqueue(other.path());
    EXPECT_EQ(shell::changeThisComputersFolder(store::ScrapbookLocation(family), again)->folder(),
              other.path());
    EXPECT_EQ(again.asked.last().request.directory, share.path())
        << "the dialog starts at the folder used now";
    EXPECT_EQ(shell::withThisComputersFolder(store::ScrapbookLocation(family), again)->folder(),
              other.path());

    // A folder that is not there now (a share not mounted) is kept, not asked again: the pictures
    // show as not found, with the path where they are expected.
    const qsizetype asked = again.asked.size();
    ASSERT_TRUE(QDir(other.path()).removeRecursively());
    EXPECT_EQ(shell::withThisComputersFolder(store::ScrapbookLocation(family), again)->folder(),
              other.path());
    EXPECT_EQ(again.asked.size(), asked);
    EXPECT_FALSE(shell::userSettings().allKeys().join(' ').contains("mum")); // no user or password kept
}

TEST_F(ScrapbookChoice, AServerScrapbookOpenedLastOpensAgainWithNoPasswordKept)
{
    const struct {
        QString typed;
        QString kept;
    } cases[] = {
        {"postgresql://mum:s3cret@homeserver:5433/family?sslmode=require&password=other&connect_timeout=3",
         "postgresql://mum@homeserver:5433/family?sslmode=require&connect_timeout=3"},
        {"postgresql://homeserver/family?password=s3cret", "postgresql://homeserver/family"},
        {"postgres://homeserver/family?user=mum&password=s3cret", "postgres://homeserver/family?user=mum"},
        {"postgresql://mum@homeserver/family", "postgresql://mum@homeserver/family"},
    };
    for (const auto& [typed, kept] : cases) {
        shell::rememberScrapbookFolder(typed);
        EXPECT_EQ(shell::chooseScrapbookFolder({}, home.path(), prompts), kept);
        EXPECT_FALSE(shell::userSettings().value("Scrapbook/lastFolder").toString().contains("s3cret"));
        EXPECT_EQ(store::ScrapbookLocation(typed).displayName(), "family@homeserver"); // the window's title
    }
    EXPECT_TRUE(prompts.asked.isEmpty()); // a server is not looked for before it opens
}

// A server that does not answer at start: the user learns which one and why, and may open a file
// on this computer instead. A socket folder where no server listens stands for a switched-off one.
TEST_F(ScrapbookChoice, AnUnreachableServerIsNamedAndAFileIsOfferedInstead)
{
    QTemporaryDir nowhere;
    const QString away = QStringLiteral("postgresql:///family?host=%1&user=mum").arg(nowhere.path());
    EXPECT_FALSE(shell::startingScrapbook(away, prompts).has_value()); // "a file instead?" No
    ASSERT_EQ(prompts.asked.size(), 1);
    const QString told = prompts.asked[0].text;
    EXPECT_TRUE(told.contains(nowhere.path() + "/family") && told.contains("No such file or directory") &&
                told.endsWith("Open a scrapbook file on this computer instead?"))
        << told.toStdString();

    QTemporaryDir here;
    const QString file = QDir(here.path()).filePath("Velmora.mdb");
    store::createScrapbook(file);
    ScriptedPrompts yes;
    yes.yesNoAnswers.enqueue(true);
    yes.fileAnswers.enqueue(file);
    const auto opened = shell::startingScrapbook(away, yes);
    ASSERT_TRUE(opened.has_value());
    EXPECT_FALSE(opened->onServer());
    EXPECT_EQ(opened->folder(), here.path());
}
