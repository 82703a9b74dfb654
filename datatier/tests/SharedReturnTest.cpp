// One return file open in two copies of the program (two people sharing a
// folder of returns, each with settings of their own): the copy that opens
// it second is told, and a save that finds the file saved by the other copy
// since asks what to keep, so that neither copy's work is lost without a
// question. AutoSave asks the same, once for what the other copy saved.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "StoreTestSupport.h"
#include "datatier/io/SharedFileLocks.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/StoreFiles.h"
#include "platform/testdriver/FileSystem.h"

namespace sharedreturntest {
namespace {

using namespace DataMgmt;
using datatiertest::fileId;
using datatiertest::filesBeside;
using datatiertest::MessageRecorder;

const char* const kPath = "C:\\Users\\Pat\\Returns\\Our Taxes.m06";
const char* const kMine = "C:\\Users\\Pat\\Returns\\Our Taxes (Pat).m06";
const Primitives::MVImmutableFormIdentifier kInfoWorksheet(92, false);

constexpr int kReplaceTheirs = 0, kSaveMineAs = 1, kKeepTheirs = 2;

std::string firstName(TaxDataStoreHandle store) {
    return store.getTaxReturn(kFederalReturn)
        .getFieldAsString(kInfoWorksheet, 1, Primitives::MVImmutableIdentifier(1));
}

void setFirstName(const TaxDataStoreHandle& store, const std::string& name) {
    TaxDataStoreHandle target = store;
    target.getTaxReturn(kFederalReturn).setFieldValue(kInfoWorksheet, 1, 1, name, false);
}

// The first name the file holds.
std::string savedFirstName(const std::string& path) {
    const TaxDataStorePtr read =
        PersistanceMgmt::StoreFiles::load(fileId(path), TaxDataMgr::getInstance().getCatalog());
    return firstName(TaxDataStoreHandle(read));
}

// Another copy of the program, which has the file open: it reads the file
// and, when it is given a name, saves it again with that first name.
void otherCopySaves(const std::string& name, const std::string& path = kPath) {
    const TaxDataStorePtr theirs =
        PersistanceMgmt::StoreFiles::load(fileId(path), TaxDataMgr::getInstance().getCatalog());
    setFirstName(TaxDataStoreHandle(theirs), name);
    PersistanceMgmt::StoreFiles::save(*theirs, IOMgmt::FileName(path));
}

// A copy of the program in a process of its own that has the file open,
// as the person given: it holds its mark until it is killed.
class OtherProcess {
public:
    OtherProcess(const std::string& path, const char* person) {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::setenv("USER", person, 1);
            const std::shared_ptr<IOMgmt::OpenMark> mark = IOMgmt::OpenMark::take(path);
            const char taken = mark ? '1' : '0';
            [[maybe_unused]] const ssize_t told = ::write(ready[1], &taken, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char taken = '0';
        m_marked = ::read(ready[0], &taken, 1) == 1 && taken == '1';
        ::close(ready[0]);
    }
    ~OtherProcess() { kill(); }

    bool marked() const { return m_marked; }
    // Ends it as a crash does.
    void kill() {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_marked = false;
};

class SharedReturnTest : public datatiertest::StoreTest {
protected:
    // The return saved under the shared name by this copy, with Pat as
    // first name, and opened here as a person opens it.
    TaxDataStoreHandle openedHere() {
        MessageRecorder created({1190});
        manager().newTaxDataStore(openStore());
        TaxDataStoreHandle store = created.seen.at(0).store;
        store.createTaxReturn(kFederalReturn);
        setFirstName(store, "Pat");
        // As the program keeps a return: its lines figured.
        TaxDataMgr::getInstance().figure(store, false);
        ui.fileToSaveAs = kPath;
        manager().save(store, true, false);
        return reopened();
    }

    TaxDataStoreHandle reopened() {
        MessageRecorder opened({1191});
        manager().openTaxDataStore(openStore(), kPath);
        EXPECT_EQ(opened.seen.size(), 1u) << ::testing::PrintToString(ui.shown);
        return opened.seen.empty() ? TaxDataStoreHandle() : opened.seen[0].store;
    }

    // The questions asked through three-button dialogs, by their texts.
    std::vector<std::string> questions() const {
        std::vector<std::string> asked;
        for (const std::string& text : ui.shown)
            if (text.starts_with("Return Saved Elsewhere: "))
                asked.push_back(text);
        return asked;
    }
};

TEST_F(SharedReturnTest, TheCopyThatOpensAReturnSecondIsToldAndAKilledCopyHoldsNothing) {
    TaxDataStoreHandle mine = openedHere();
    EXPECT_EQ(ui.shown, std::vector<std::string>{}) << "nobody else has it open";
    {
        OtherProcess robin(kPath, "Robin");
        ASSERT_TRUE(robin.marked());
        ui.shown.clear();
        mine = reopened();
        EXPECT_EQ(ui.shown,
                  std::vector<std::string>{
                      "The return " + std::string(kPath) +
                      " is open in another copy of Mavlet too (Robin opened it there).\n\nYou can work on "
                      "it here as well, but neither copy sees what the other does. If both save it, "
                      "the one that saves later is asked which return to keep, so that neither copy's "
                      "work is lost without a question."});
        robin.kill();
    }
    // Robin's copy was killed: its mark went with it.
    ui.shown.clear();
    mine = reopened();
    EXPECT_EQ(ui.shown, std::vector<std::string>{});
    {
        const std::shared_ptr<IOMgmt::OpenMark> ours = mine.getBody()->getFile().openMark;
        ASSERT_TRUE(ours);
        std::string openedBy;
        EXPECT_FALSE(ours->isOpenElsewhere(openedBy));
        EXPECT_TRUE(testdriver::fileExists(std::string(kPath) + ".~lock"));
    }
    // Once no copy has it open, nothing is left beside the return.
    manager().newTaxDataStore(openStore());
    mine = TaxDataStoreHandle();
    EXPECT_EQ(filesBeside(kPath), std::vector<std::string>{"Our Taxes.m06"});
    EXPECT_FALSE(testdriver::fileExists(std::string(kPath) + ".~lock"));
}

TEST_F(SharedReturnTest, ASaveOverWhatAnotherCopySavedSinceAsksAndEachAnswerKeepsBothCopiesWork) {
    struct Case {
        const char* what;
        std::vector<int> answers;
        const char* fileHolds; // the first name in the shared file afterwards
        const char* mineHolds; // in the file saved under another name ("" : none)
        bool stillToSave;      // this copy's return still needs saving
    } cases[] = {
        {"Replace Theirs", {kReplaceTheirs}, "Chris", "", false},
        {"Save Mine As", {kSaveMineAs}, "Robin", "Chris", false},
        {"Keep Theirs", {kKeepTheirs}, "Robin", "", true},
    };
    for (const Case& c : cases) {
        TaxDataStoreHandle mine = openedHere();
        otherCopySaves("Robin");
        setFirstName(mine, "Chris");
        ui.shown.clear();
        ui.threeButtonAnswers = c.answers;
        ui.fileToSaveAs = kMine;
        mine.save(true);

        ASSERT_EQ(questions().size(), 1u) << c.what;
        EXPECT_EQ(
            questions()[0],
            "Return Saved Elsewhere: Another copy of Mavlet, or another program, saved the return " +
                std::string(kPath) +
                " after you opened or saved it here. Saving yours over it would lose what was saved "
                "there.\n\nReplace Theirs: save your return over it.\nSave Mine As: save yours under another "
                "name; theirs stays.\nKeep Theirs: save nothing now; your changes stay open here.")
            << c.what;
        EXPECT_EQ(savedFirstName(kPath), c.fileHolds) << c.what;
        if (*c.mineHolds != '\0')
            EXPECT_EQ(savedFirstName(kMine), c.mineHolds) << c.what;
        EXPECT_EQ(mine.isSaveNeeded(), c.stillToSave) << c.what;
        EXPECT_EQ(firstName(mine), "Chris") << c.what << ": this copy's work is open as it was";

        // Saving again asks again only while the other copy's save stands
        // unanswered in the file.
        ui.shown.clear();
        ui.threeButtonAnswers = {kKeepTheirs};
        setFirstName(mine, "Kim");
        mine.save(true);
        EXPECT_EQ(questions().size(), c.stillToSave ? 1u : 0u) << c.what;
        manager().newTaxDataStore(openStore());
        std::remove(testdriver::posixPath(kMine).c_str());
    }
}

TEST_F(SharedReturnTest, AutoSaveNeverTakesItsOwnSavesForAnothersAndAsksOnceAboutAnothers) {
    TaxDataStoreHandle mine = openedHere();
    ui.shown.clear();
    for (const char* name : {"Chris", "Kim"}) {
        setFirstName(mine, name);
        manager().save(mine, false, true);
        EXPECT_EQ(savedFirstName(kPath), name);
    }
    setFirstName(mine, "Chris");
    manager().save(mine, true, true);
    EXPECT_EQ(ui.shown, std::vector<std::string>{}) << "this copy's own saves";

    otherCopySaves("Robin");
    setFirstName(mine, "Lee");
    ui.threeButtonAnswers = {kKeepTheirs};
    manager().save(mine, false, true);
    ASSERT_EQ(questions().size(), 1u);
    EXPECT_TRUE(
        questions()[0].starts_with("Return Saved Elsewhere: AutoSave has not saved your return. Another "
                                   "copy of Mavlet"))
        << questions()[0];
    EXPECT_EQ(savedFirstName(kPath), "Robin");
    // The person chose to keep what Robin saved: AutoSave leaves it be...
    manager().save(mine, false, true);
    EXPECT_EQ(questions().size(), 1u);
    // ...until the file changes again.
    otherCopySaves("Robin Lee");
    ui.threeButtonAnswers = {kReplaceTheirs};
    manager().save(mine, false, true);
    EXPECT_EQ(questions().size(), 2u);
    EXPECT_EQ(savedFirstName(kPath), "Lee");
    EXPECT_FALSE(mine.isSaveNeeded());
}

TEST_F(SharedReturnTest, AProtectedReturnIsAskedAboutAndSavedSealedAsAnyOther) {
    TaxDataStoreHandle mine = openedHere();
    ui.setPasswords = {"our secret"};
    mine.passwordProtect();
    ASSERT_FALSE(mine.isSaveNeeded());
    // The other copy has it open with its password, and saves.
    const TaxDataStorePtr theirs =
        PersistanceMgmt::StoreFiles::load(fileId(kPath), TaxDataMgr::getInstance().getCatalog());
    ASSERT_TRUE(PersistanceMgmt::StoreFiles::unlock(*theirs, "our secret"));
    setFirstName(TaxDataStoreHandle(theirs), "Robin");
    PersistanceMgmt::StoreFiles::save(*theirs, IOMgmt::FileName(kPath));

    setFirstName(mine, "Chris");
    ui.shown.clear();
    ui.threeButtonAnswers = {kReplaceTheirs};
    mine.save(true);
    EXPECT_EQ(questions().size(), 1u);
    const TaxDataStorePtr saved =
        PersistanceMgmt::StoreFiles::load(fileId(kPath), TaxDataMgr::getInstance().getCatalog());
    ASSERT_TRUE(PersistanceMgmt::StoreFiles::isLocked(*saved));
    ASSERT_TRUE(PersistanceMgmt::StoreFiles::unlock(*saved, "our secret"));
    EXPECT_EQ(firstName(TaxDataStoreHandle(saved)), "Chris");
}

TEST_F(SharedReturnTest, SaveAsMovesTheMarkToTheNewFileAndItsSavesAskNothing) {
    TaxDataStoreHandle mine = openedHere();
    otherCopySaves("Robin");
    setFirstName(mine, "Chris");
    ui.shown.clear();
    ui.fileToSaveAs = kMine;
    ASSERT_TRUE(mine.saveAs());
    EXPECT_EQ(questions().size(), 0u) << "another file, chosen by the person";
    EXPECT_TRUE(testdriver::fileExists(std::string(kMine) + ".~lock"));
    EXPECT_FALSE(testdriver::fileExists(std::string(kPath) + ".~lock")) << "the old name is no longer open";
    setFirstName(mine, "Kim");
    mine.save(true);
    EXPECT_EQ(questions().size(), 0u);
    EXPECT_EQ(savedFirstName(kMine), "Kim");
    EXPECT_EQ(savedFirstName(kPath), "Robin");
}

} // namespace
} // namespace sharedreturntest
