// The refund meter over the interview: it shows whether the return gets a
// refund or owes tax, and a click on it opens the tax summary.

#include "journeys/Journey.h"

#include <fstream>
#include <sstream>

namespace journeys {
namespace {

constexpr int RefundPicture = 6046, OwePicture = 6047, CloseButton = 6024;

class RefundMeterJourney : public Journey {
protected:
    // The sample return with the W-2's withholding changed, saved with its
    // check value in the Returns folder of drive C:.
    std::filesystem::path writeSampleWithholding(const std::string& withheld) {
        std::ifstream in(installation().sampleReturn(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::string text = bytes.str();
        text = text.substr(0, text.rfind("<?mavlet-digest"));
        const std::string from = "<field id=\"11\" value=\"10000\"/>";
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            text.replace(at, from.size(), "<field id=\"11\" value=\"" + withheld + "\"/>");
        const std::filesystem::path file = installation().driveC() / "Returns" / "Withheld.m06";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << withCheckValue(text);
        return file;
    }
    std::optional<Shown> picture(int id) {
        return waitForShown([&](const Shown& s) {
            return s.kind == "element" && s.klass == "picture" && s.id == std::to_string(id) && s.visible();
        });
    }
    // The meter shows `shown` and not `hidden`; a click on it opens the tax
    // summary, whose Close button closes it again.
    void clickTheMeter(int shown, int hidden, const std::string& shot) {
        openTheReturnForWork();
        const auto meter = picture(shown);
        ASSERT_TRUE(meter) << describe().texts();
        waitForDrawn();
        EXPECT_FALSE(describe().find([&](const Shown& s) {
            return s.kind == "element" && s.klass == "picture" && s.id == std::to_string(hidden) &&
                   s.visible();
        })) << "both the refund and the owe meter show";
        screenshot(shot + "-meter");
        click(*meter);
        const auto summary = waitForWindow("Tax Summary", WaitMs, true);
        ASSERT_TRUE(summary) << "the meter's click opened no tax summary";
        ASSERT_TRUE(waitForDrawn(*summary));
        EXPECT_GT(inkIn(*describe(*summary).window()), 2000) << "the tax summary shows nothing";
        screenshot(shot + "-summary");
        ASSERT_NO_FATAL_FAILURE(clickControl(*summary, CloseButton));
        EXPECT_TRUE(waitForWindowGone("Tax Summary", WaitMs, true));
        expectAnswering();
    }
};

// The sample: $10,000 withheld against $9,564 of tax, a refund of $436.
TEST_F(RefundMeterJourney, ARefundsMeterOpensTheTaxSummary) {
    start();
    clickTheMeter(RefundPicture, OwePicture, "refund");
}

// $5,000 withheld against the same $9,564: $4,564 owed, and the meter in
// the same place shows it.
TEST_F(RefundMeterJourney, TaxOwedShowsOnTheMeterAndItOpensTheTaxSummaryToo) {
    startOnAnEditedReturn(writeSampleWithholding("5000"));
    clickTheMeter(OwePicture, RefundPicture, "owe");
}

} // namespace
} // namespace journeys
