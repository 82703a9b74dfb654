// The video player as its owner drives it: the installed sample clip in a
// viewport's window, the seek bar's thumb following the clock while the
// clip plays on its 1000 ms timer, the end notified to the window, the
// thumb dragged with the pointer to seek, rewinding, and the failures.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testdriver/Input.h"
#include "platform/testdriver/MessageSpy.h"
#include "platform/testdriver/ModalAnswers.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/mci/Mci.h"
#include "platform/win32/user/UserHooks.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/controls/win/WinControlFactory.h"
#include "toolkit/controls/win/WinMultimediaControlImp.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/tests/controls/ControlsTestSupport.h"

namespace {

using namespace controlstest;
using GraphicsMgmt::Rect;

constexpr unsigned short VideoId = 7;
// The seek bar under the clip; the thumb is 10 wide, so it travels 310.
const Rect Track(10, 140, 330, 156);

class Thumb : public MvcMgmt::MvcComponent {
public:
    void setBounds(int x, int y, int width, int height) override {
        MvcComponent::setBounds(x, y, width, height);
    }
    void paint(GraphicsMgmt::Graphics& graphics) override {
        const Rect b = getBounds();
        graphics.setFillColor(GraphicsMgmt::Color(0, 0, 128));
        graphics.fillRect(b.left, b.top, b.right, b.bottom);
    }
};

// What a screen playing a clip would do: hand the seek bar's mouse events
// to the player.
class SeekBarOwner : public MvcMgmt::MvcMouseListener {
public:
    ControlMgmt::MultimediaControlImp* player = nullptr;
    void mousePressed(MvcMgmt::MvcMouseEvent& event) override { player->mousePressed(event); }
    void mouseReleased(MvcMgmt::MvcMouseEvent& event) override { player->mouseReleased(event); }
    void mouseDragged(MvcMgmt::MvcMouseEvent& event) override { player->mouseDragged(event); }
};

class VideoControlTest : public ControlsTest {
protected:
    void SetUp() override {
        m_session.mapFolder("C:\\Program Files\\Mavlet\\media", MAVLET_SOURCE_DIR "/install/media");
        root = new TestViewport;
        root->build = [this](TestViewport& self) {
            pane = addChild(self, new TestViewport, 1);
            pane->createPeer(&self, false);
        };
        hostViewport(root, model);
        pane->setBounds(0, 0, 400, 300);
        thumb = addChild(*pane, new Thumb, 2);
        thumb->setBounds(0, 0, 10, 12);
        player = std::make_unique<ControlMgmtImp::WinMultimediaControlImp>(
            ControlMgmtImp::WinControlFactory::getParentWindow(pane), VideoId, 0);
        player->setThumb(thumb);
        player->setTrackRect(Track);
        owner.player = player.get();
        pane->setMouseListener(&owner);
    }
    void TearDown() override {
        pane->setMouseListener(nullptr);
        player.reset();
    }

    HWND paneWindow() { return windowOf(*pane); }
    // The owner brings the thumb up to date, as it would on a timer tick.
    void refresh() {
        GraphicsMgmt::Graphics graphics = pane->getGraphics();
        player->refresh(graphics);
    }
    bool progressTimerRuns() {
        for (const win32::user::TimerEntry& t : win32::user::liveTimers())
            if (t.hwnd == paneWindow() && t.id == VideoId)
                return true;
        return false;
    }
    int thumbLeft() const { return thumb->getBounds().left; }

    MvcMgmt::MvcPresentationModel model;
    TestViewport* root = nullptr;
    TestViewport* pane = nullptr;
    Thumb* thumb = nullptr; // the pane's
    SeekBarOwner owner;
    std::unique_ptr<ControlMgmtImp::WinMultimediaControlImp> player;
};

TEST_F(VideoControlTest, TheSampleClipPlaysWithTheThumbFollowingTheClockUntilItsEnd) {
    ASSERT_TRUE(player->open("sample.bmp")); // the ".bmp" is not part of the clip's name
    player->setBounds(10, 10, 160, 120);
    EXPECT_EQ(player->getLength(), 150); // loaded now
    const HWND movie =
        testdriver::childrenOf(paneWindow()).empty() ? nullptr : testdriver::childrenOf(paneWindow()).front();
    ASSERT_NE(movie, nullptr);
    const testdriver::WindowInfo shown = testdriver::inspect(movie);
    EXPECT_TRUE(shown.visible);
    EXPECT_EQ(shown.clientRect.right - shown.clientRect.left, 160); // the clip's own size
    EXPECT_EQ(thumbLeft(), Track.left);

    testdriver::MessageSpy spy(paneWindow());
    player->play();
    player->play(); // already playing: still one timer
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(progressTimerRuns());

    testdriver::advanceClock(1000);
    EXPECT_EQ(spy.of(WM_TIMER).size(), 1u);
    EXPECT_EQ(spy.of(WM_TIMER).front().wParam, VideoId);
    refresh();
    EXPECT_EQ(player->getPosition(), 15);
    EXPECT_EQ(thumbLeft(), Track.left + 310 * 15 / 150);

    testdriver::advanceClock(4000);
    refresh();
    EXPECT_EQ(thumbLeft(), Track.left + 155);
    EXPECT_EQ(spy.of(WM_TIMER).size(), 5u);

    testdriver::advanceClock(5000);
    const auto ends = spy.of(MM_MCINOTIFY);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends.front().wParam, MCI_NOTIFY_SUCCESSFUL);
    refresh();
    EXPECT_EQ(thumbLeft(), Track.left + 310);
    // At the end the clip no longer plays and its timer is gone.
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(progressTimerRuns());
}

TEST_F(VideoControlTest, DraggingTheThumbSeeksAndStopsAtTheEndsOfTheSeekBar) {
    ASSERT_TRUE(player->open("sample"));
    player->play();
    const int y = 146;
    testdriver::drag(paneWindow(), POINT{14, y}, POINT{114, y});
    EXPECT_FALSE(player->isPlaying()); // a drag stops playback
    EXPECT_FALSE(progressTimerRuns());
    EXPECT_EQ(thumbLeft(), 110);
    EXPECT_EQ(player->getPosition(), 150 * 100 / 310);

    testdriver::drag(paneWindow(), POINT{114, y}, POINT{325, y}); // past the right end
    EXPECT_EQ(thumbLeft(), Track.right - 2 - 10);
    EXPECT_EQ(player->getPosition(), 150 * 308 / 310);

    testdriver::drag(paneWindow(), POINT{322, y}, POINT{11, y}); // past the left end
    EXPECT_EQ(thumbLeft(), Track.left);
    EXPECT_EQ(player->getPosition(), 0);

    testdriver::drag(paneWindow(), POINT{200, y}, POINT{300, y}); // not on the thumb
    EXPECT_EQ(thumbLeft(), Track.left);
}

TEST_F(VideoControlTest, RewindGoesToFrame55AndEndsTheTimer) {
    ASSERT_TRUE(player->open("sample"));
    player->play();
    testdriver::advanceClock(8000);
    refresh();
    player->rewind();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(progressTimerRuns());
    EXPECT_EQ(player->getPosition(), 55);
    EXPECT_EQ(thumbLeft(), Track.left);

    player->play();
    player->stop();
    EXPECT_FALSE(progressTimerRuns());
    testdriver::advanceClock(3000);
    EXPECT_EQ(player->getPosition(), 55);
}

TEST_F(VideoControlTest, ATimerThatCannotBeHadIsReported) {
    ASSERT_TRUE(player->open("sample"));
    win32::user::setTimersFail(true);
    testdriver::answerMessageBox(IDOK, {"Unable to allocate a timer", "Error", MB_ICONWARNING});
    player->play();
    EXPECT_EQ(win32::user::beeps(), std::vector<UINT>{MB_ICONWARNING});
    EXPECT_TRUE(player->isPlaying()); // the clip plays all the same
}

TEST_F(VideoControlTest, AMissingClipIsNotFoundAndLeavesNoDevice) {
    EXPECT_FALSE(player->open("missing"));
    EXPECT_EQ(player->getLength(), 0);
    EXPECT_TRUE(testdriver::childrenOf(paneWindow()).empty());
    player->play(); // goes to no device; nothing fails
    testdriver::advanceClock(2000);
    EXPECT_EQ(player->getPosition(), 0);

    // A name with the ending twice loses only the last one.
    EXPECT_FALSE(player->open("sample.bmp.bmp"));
}

TEST_F(VideoControlTest, ANewClipReplacesTheOldOneAtTheNextUse) {
    ASSERT_TRUE(player->open("sample"));
    EXPECT_EQ(player->getLength(), 150);
    const HWND first = testdriver::childrenOf(paneWindow()).front();
    ASSERT_TRUE(player->open("sample.avi"));
    EXPECT_TRUE(IsWindow(first)); // nothing happens until the clip is needed
    EXPECT_EQ(player->getLength(), 150);
    EXPECT_FALSE(IsWindow(first));
    player->close();
    EXPECT_TRUE(testdriver::childrenOf(paneWindow()).empty());
}

} // namespace
