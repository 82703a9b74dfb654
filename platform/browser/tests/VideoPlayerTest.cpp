// A video file in the browser: the view plays the clip of the installation
// (sample.avi, 150 frames of 160 x 120 at 15 a second, one colour) in place
// of a page, with its picture at the clip's size, a play/stop button, a
// track and the time; a person stops, plays again and moves along the clip
// with the mouse and the keyboard. A file the player cannot open shows a
// notice; the next page replaces the player.

#include "PageViewFixture.h"

#include "platform/browser/MediaPlayer.h"
#include "platform/browser/Strings.h"
#include "platform/testdriver/FileSystem.h"

#include <gtest/gtest.h>

namespace {

using browser::MediaPlayer;

constexpr char Clip[] = "C:\\Install\\media\\sample.avi";
// The clip's one colour (its palette's second entry).
constexpr COLORREF ClipColour = RGB(0x10, 0x30, 0x80);

class VideoPlayerTest : public browsertest::PageViewTest {
protected:
    void play(const char* file) {
        view->Navigate(file);
        testdriver::runUntilIdle();
    }
    MediaPlayer* player() { return pageView().videoPlayer(); }
    std::string title() {
        BSTR text = nullptr;
        page->document()->get_title(&text);
        const std::string result = browser::narrowBytes(browser::fromBstr(text));
        SysFreeString(text);
        return result;
    }
    static POINT centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    COLORREF pixel(POINT p) { return testdriver::windowPixel(window(), p); }
};

TEST_F(VideoPlayerTest, TheClipPlaysAtItsSizeAndAPersonStopsPlaysAndMovesAlongIt) {
    play(Clip);
    EXPECT_EQ(title(), "sample.avi");
    EXPECT_EQ(view->completed.back(), "file:///C:/Install/media/sample.avi");
    MediaPlayer* shown = player();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->opened());
    EXPECT_EQ(shown->length(), 150u);
    const RECT picture = shown->pictureRect();
    EXPECT_EQ(picture.right - picture.left, 160);
    EXPECT_EQ(picture.bottom - picture.top, 120);
    EXPECT_EQ(picture.left, (600 - 160) / 2);
    EXPECT_EQ(pixel(centre(picture)), ClipColour) << "the clip's frame is shown";
    EXPECT_EQ(pixel(POINT{picture.left - 4, centre(picture).y}), RGB(0, 0, 0));
    EXPECT_TRUE(shown->playing());
    EXPECT_EQ(shown->timeText(), "0:00 / 0:10");

    // Playing moves on with the clock, and the track fills with it.
    testdriver::advanceClock(3000);
    testdriver::runUntilIdle();
    EXPECT_EQ(shown->position(), 45u);
    EXPECT_EQ(shown->timeText(), "0:03 / 0:10");
    const RECT track = shown->trackRect();
    const int played = track.left + (track.right - track.left) * 45 / 150;
    EXPECT_NE(pixel(POINT{played - 6, centre(track).y}), pixel(POINT{track.right - 4, centre(track).y}));
    testdriver::saveWindowPng(host.GetSafeHwnd(), MAVLET_SOURCE_DIR "/build/shots/browser-video-playing.png");

    // The button stops; the clock no longer moves the clip.
    testdriver::click(window(), centre(shown->buttonRect()));
    EXPECT_FALSE(shown->playing());
    testdriver::advanceClock(2000);
    testdriver::runUntilIdle();
    EXPECT_EQ(shown->position(), 45u);
    testdriver::saveWindowPng(host.GetSafeHwnd(), MAVLET_SOURCE_DIR "/build/shots/browser-video-stopped.png");

    // Again: it plays on from there to the end, and stops.
    testdriver::click(window(), centre(shown->buttonRect()));
    EXPECT_TRUE(shown->playing());
    testdriver::advanceClock(10000);
    testdriver::runUntilIdle();
    EXPECT_EQ(shown->position(), 150u);
    EXPECT_FALSE(shown->playing());
    EXPECT_EQ(shown->timeText(), "0:10 / 0:10");
    EXPECT_EQ(pixel(centre(picture)), ClipColour) << "the last frame stays";

    // Space plays from the start; a click on the track goes to its middle.
    SetFocus(window());
    testdriver::pressKey(VK_SPACE);
    EXPECT_TRUE(shown->playing());
    EXPECT_EQ(shown->position(), 0u);
    testdriver::click(window(), POINT{(track.left + track.right) / 2, centre(track).y});
    EXPECT_EQ(shown->position(), 75u);
    EXPECT_TRUE(shown->playing()) << "a playing clip plays on from there";
}

TEST_F(VideoPlayerTest, AClipThatCannotBePlayedShowsANoticeAndTheNextPageReplacesThePlayer) {
    struct Case {
        const char* name;
        const char* file;
        const char* bytes; // nullptr: no file at all
    };
    const Case cases[] = {
        {"missing", "C:\\Media\\gone.avi", nullptr},
        {"not a clip", "C:\\Media\\text.AVI", "RIFF is not enough"},
    };
    testdriver::makeFolder("C:\\Media");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bytes != nullptr)
            testdriver::writeFile(c.file, c.bytes);
        play(c.file);
        ASSERT_NE(player(), nullptr) << "a video file is never shown as text";
        EXPECT_FALSE(player()->opened());
        EXPECT_FALSE(player()->playing());
        EXPECT_EQ(pixel(POINT{5, 5}), RGB(0, 0, 0));
    }

    play(Clip);
    ASSERT_NE(player(), nullptr);
    show("topic.htm");
    EXPECT_EQ(player(), nullptr);
    EXPECT_EQ(pixel(POINT{5, 5}), RGB(255, 255, 255));

    // HTML written over a clip's document replaces the player too.
    play(Clip);
    ASSERT_NE(player(), nullptr);
    browser::ComRef<IPersistStreamInit> persist;
    page->document()->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(persist.put()));
    browser::ComRef<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream.put());
    const std::string html = "<html><body><p>Written</p></body></html>";
    ULONG written = 0;
    stream->Write(html.c_str(), static_cast<ULONG>(html.size() + 1), &written);
    LARGE_INTEGER start;
    start.QuadPart = 0;
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    persist->Load(stream.get());
    testdriver::runUntilIdle();
    EXPECT_EQ(player(), nullptr);
    EXPECT_EQ(pixel(POINT{5, 5}), RGB(255, 255, 255));
}

} // namespace
