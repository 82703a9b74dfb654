/*
 * Writes a settings file and checks what is read from it after a reload, including the drive map,
 * then edits INI texts in memory and compares the whole result.
 */
#include "KernelTestRoot.h"

namespace {

using SettingsTest = KernelTestRoot;

TEST_F(SettingsTest, SectionsAndKeysOfTheSettingsFile) {
    std::ofstream(root + "/config/mavlet/platform.ini") << "[Screen]\nWidth = 1024\nheight=768\n\n"
                                                           "[Drives]\nC=drives/c\nd:="
                                                        << root << "/d\n";
    // The file was written directly to disk, so the reload has to read it, and a changed
    // generation shows that it did.
    const unsigned before = win32::settings::generation();
    win32::settings::reload();
    EXPECT_NE(win32::settings::generation(), before);
    EXPECT_EQ(win32::settings::folder(), root + "/config/mavlet");
    EXPECT_EQ(win32::settings::path("win.ini"), root + "/config/mavlet/win.ini");
    EXPECT_EQ(win32::settings::dataFolder(), root + "/data/mavlet");
    // Names match in either case, and the blanks around "=" in "Width = 1024" are dropped.
    EXPECT_EQ(win32::settings::value("screen", "WIDTH").value_or(""), "1024");
    EXPECT_FALSE(win32::settings::value("Screen", "Depth"));
    // Keys come back in file order with the file's own spelling.
    EXPECT_EQ(win32::settings::keys("Screen"), (std::vector<std::string>{"Width", "height"}));
    EXPECT_TRUE(win32::settings::keys("None").empty());

    // A relative folder of the drive map is taken in the settings folder.
    EXPECT_EQ(*win32::mapPath("C:\\x"), root + "/config/mavlet/drives/c/x");
    EXPECT_EQ(*win32::mapPath("d:\\y"), root + "/d/y");
}

TEST(IniFile, KeepsLineEndsAndAddsInTheFilesOwnStyle) {
    win32::IniFile lineFeeds("[A]\nx=1\n[B]\ny=2");
    // The last line has no line end, so "y=2" must be ended before "z=3" can follow.
    lineFeeds.setValue("B", "z", "3");
    lineFeeds.setValue("A", "x", "one");
    EXPECT_EQ(lineFeeds.text(), "[A]\nx=one\n[B]\ny=2\nz=3\n");
    EXPECT_EQ(lineFeeds.sections(), (std::vector<std::string>{"A", "B"}));

    // An empty text has no style to follow, so its lines end in CR LF.
    win32::IniFile empty;
    empty.setValue("S", "k", "v");
    EXPECT_EQ(empty.text(), "[S]\r\nk=v\r\n");

    // The first of two equal sections and keys is the one read and changed.
    win32::IniFile twice("[S]\nk=first\nk=second\n[s]\nk=third\n");
    EXPECT_EQ(twice.value("S", "K").value_or(""), "first");
    twice.setValue("s", "k", "new");
    EXPECT_EQ(twice.text(), "[S]\nk=new\nk=second\n[s]\nk=third\n");
}

} // namespace
