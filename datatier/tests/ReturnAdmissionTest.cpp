// What a return file must be to be opened: a return of the tax year it is
// opened for, and a file whose digest vouches for it, or one the person
// agreed to open without.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "datatier/base/MavletException.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/persistence/ReturnCipher.h"
#include "datatier/persistence/ReturnFile.h"
#include "datatier/persistence/TaxDataStoreManager.h"

namespace {

using namespace DataMgmt;
using datatiertest::fileId;
using datatiertest::MessageRecorder;

const char* const kPath = "C:\\Users\\Pat\\Returns\\Pat.m06";
const Primitives::MVImmutableFormIdentifier kInfo(92, false);

class ReturnAdmissionTest : public datatiertest::StoreTest {
protected:
    // A return of Pat's for the tax year, as the program of that year saves
    // it: its lines figured.
    static std::string document(int taxYear) {
        TaxDataStoreHandle store(TaxDataStorePtr(new TaxDataStore(TaxDataMgr::getInstance().getCatalog())));
        store.createTaxReturn(kFederalReturn)
            .setFieldValue(kInfo, Primitives::MVImmutableIdentifier(1), 1, std::string("Pat"), false);
        TaxDataMgr::getInstance().figure(store, false);
        return PersistanceMgmt::ReturnFile::writeDocument(*store.getBody(), taxYear);
    }
    static std::string withoutDigest(const std::string& document) {
        return document.substr(0, document.rfind("<?mavlet-digest"));
    }

    // How a person opens the file.
    enum class Way { Open, RecentBatch, LastYear };

    // What came of it: "opened", "not opened", or the reason shown or thrown.
    std::string open(Way way) {
        ui.shown.clear();
        MessageRecorder opened({1191, 1234});
        std::string thrown;
        bool loaded = false;
        switch (way) {
        case Way::Open:
            manager().openTaxDataStore(TaxDataStoreHandle(), kPath);
            loaded = !opened.seen.empty();
            break;
        case Way::RecentBatch:
            try {
                manager().openRecentTaxDataStoreCmd(TaxDataStoreHandle(), 0, false);
                loaded = !opened.seen.empty();
            } catch (const Exceptions::MavletException& failure) {
                thrown = failure.getErrorText();
            }
            break;
        case Way::LastYear:
            loaded = !TaxDataMgr::getInstance()
                          .getStoreManager()
                          .openTaxDataStore(TaxDataStoreHandle(), fileId(kPath),
                                            TaxDataStoreManager::kOpenLastYearReturn, "", "", "pw")
                          .isEmpty();
            break;
        }
        if (loaded)
            return "opened";
        if (!thrown.empty())
            return thrown;
        return ui.shown.empty() ? "not opened" : ui.shown.back();
    }
};

TEST_F(ReturnAdmissionTest, OnlyAReturnOfTheTaxYearItIsOpenedForOpens) {
    const std::string lastYearsHint =
        " To start your 2006 return from it, choose Import Last Year's Tax Data... on the File menu.";
    const std::string file = std::string("The return file ") + kPath;
    const struct {
        int taxYear;
        Way way;
        std::string outcome;
    } cases[] = {
        {2006, Way::Open, "opened"},
        {2006, Way::RecentBatch, "opened"},
        {2005, Way::Open,
         file + " holds a 2005 return, and this program prepares 2006 returns." + lastYearsHint},
        {2005, Way::RecentBatch,
         file + " holds a 2005 return, and this program prepares 2006 returns." + lastYearsHint},
        {2007, Way::Open, file + " holds a 2007 return, and this program prepares 2006 returns."},
        {2004, Way::RecentBatch, file + " holds a 2004 return, and this program prepares 2006 returns."},
        {2005, Way::LastYear, "opened"},
        {2006, Way::LastYear, file + " holds a 2006 return, not last year's (2005) return."},
        {2004, Way::LastYear, file + " holds a 2004 return, not last year's (2005) return."},
    };
    // This year's file first, so that it is the most recent return.
    writeFile(kPath, document(2006));
    manager().openTaxDataStore(TaxDataStoreHandle(), kPath);
    for (const auto& c : cases) {
        writeFile(kPath, document(c.taxYear));
        EXPECT_EQ(open(c.way), c.outcome) << c.taxYear << " opened by way " << static_cast<int>(c.way);
    }

    // A protected return of last year is refused once its password opened it.
    writeFile(kPath, PersistanceMgmt::SealedFile::seal(
                         document(2005), PersistanceMgmt::ReturnKey::fromNewPassword("pw", 100000)));
    ui.filePasswords = {"pw"};
    EXPECT_EQ(open(Way::Open),
              file + " holds a 2005 return, and this program prepares 2006 returns." + lastYearsHint);
    EXPECT_EQ(ui.asked.back(), "verifyFilePassword");
    EXPECT_EQ(open(Way::LastYear), "opened");

    // The year is the installation's: installed for 2007, this program takes 2006's return as last year's.
    writeFile(std::string(kInstallation) + "\\settings.cfg", "S tax_year=2007\n");
    writeFile(kPath, document(2006));
    EXPECT_EQ(open(Way::Open), file +
                                   " holds a 2006 return, and this program prepares 2007 returns. To start "
                                   "your 2007 return from it, choose Import Last Year's Tax Data... on the "
                                   "File menu.");
    EXPECT_EQ(open(Way::LastYear), "opened");
}

TEST_F(ReturnAdmissionTest, AFileWithoutADigestOpensOnlyWhenThePersonSaysSo) {
    writeFile(kPath, document(2006));
    manager().openTaxDataStore(TaxDataStoreHandle(), kPath);
    const std::string unchecked = withoutDigest(document(2006));
    const std::string why =
        std::string("The return file ") + kPath +
        " carries no check value, so nothing shows whether it was changed since it was saved.";

    // Asked, with No the default: No leaves it unopened, and nothing more is said.
    writeFile(kPath, unchecked);
    ui.messageAnswer = 2;
    EXPECT_EQ(open(Way::Open),
              why + "\n\nDo you want to open it all the same? Saving it gives it a check value.");
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(openStore()
                  .getTaxReturn(kFederalReturn)
                  .getFieldAsString(kInfo, 1, Primitives::MVImmutableIdentifier(1)),
              "Pat")
        << "the return open before stays";

    // Nobody to ask: refused.
    EXPECT_EQ(open(Way::RecentBatch), why + " It was not opened: open it in the program, which asks first, "
                                            "and save it to give it a check value.");

    // Last year's return without a digest is asked about the same way.
    writeFile(kPath, withoutDigest(document(2005)));
    EXPECT_EQ(open(Way::LastYear), why + "\n\nDo you want to start this year's return from it all the same?");
    EXPECT_EQ(ui.shown.size(), 1u);
    ui.messageAnswer = 1;
    EXPECT_EQ(open(Way::LastYear), "opened");

    // Yes opens it; saved, it carries its digest and opens without a question.
    writeFile(kPath, unchecked);
    EXPECT_EQ(open(Way::Open), "opened");
    EXPECT_EQ(ui.shown.size(), 1u);
    TaxDataStoreHandle store = openStore();
    store.getBody()->getState()->dataChanged = true;
    store.save(false);
    EXPECT_EQ(readFile(kPath), document(2006));
    EXPECT_EQ(open(Way::RecentBatch), "opened");
    EXPECT_TRUE(ui.shown.empty());

    // A protected file is vouched for by its seal.
    writeFile(kPath, PersistanceMgmt::SealedFile::seal(
                         unchecked, PersistanceMgmt::ReturnKey::fromNewPassword("pw", 100000)));
    ui.filePasswords = {"pw"};
    EXPECT_EQ(open(Way::Open), "opened");
    EXPECT_TRUE(ui.shown.empty());
}

} // namespace
