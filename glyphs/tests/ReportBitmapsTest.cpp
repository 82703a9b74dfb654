#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "GlyphTestSupport.h"
#include "toolkit/graphics/DIBitmap.h"

namespace {

class ReportBitmapsTest : public glyphtest::GlyphTest {
protected:
    // Puts the repository's picture into the installation's bitmap folder.
    void installFromRepository(const std::string& name) {
        const std::filesystem::path folder =
            std::filesystem::path(m_session.driveRoot('C')) / "Program Files" / "Mavlet" / "bitmaps";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(std::string(MAVLET_SOURCE_DIR) + "/install/bitmaps/" + name + ".bmp",
                                   folder / (name + ".bmp"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

// The pictures the report and error-check pages load by name come with the
// installation: a missing or unreadable one leaves a blank button or icon on
// every page. Each fits the report cell that holds it; a jump button's
// bitmap holds its five states side by side.
TEST_F(ReportBitmapsTest, TheReportPicturesAreInstalledAndFitTheirCells) {
    const struct {
        const char* name;
        int states;
        int cellWidth;
    } pictures[] = {
        {"gotofbtn", 5, 70}, {"ergobtn", 5, 140}, {"wngobtn", 5, 140},
        {"taxtpbtn", 5, 70}, {"audsfail", 1, 35}, {"audswarn", 1, 35},
        {"audstips", 1, 35}, {"afaildib", 1, 35}, {"awarndib", 1, 35},
    };
    for (const auto& picture : pictures) {
        installFromRepository(picture.name);
        const GraphicsMgmt::DIBitmap bitmap(picture.name, false);
        EXPECT_GT(bitmap.getHeight(), 0) << picture.name;
        EXPECT_GT(bitmap.getWidth(), 0) << picture.name;
        EXPECT_EQ(bitmap.getWidth() % picture.states, 0) << picture.name;
        EXPECT_LE(bitmap.getWidth() / picture.states, picture.cellWidth) << picture.name;
    }
}

} // namespace
