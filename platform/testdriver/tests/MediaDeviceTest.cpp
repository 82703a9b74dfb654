// The simulated video device: a clip's length, size and window from its
// file, a position that moves on with the virtual clock while playing, the
// end notification, pausing, seeking and cueing, and the errors of a bad
// open or a bad command. Also the clip files themselves.

#include "platform/testdriver/FileSystem.h"
#include "platform/testdriver/MediaClips.h"
#include "platform/testdriver/MessageSpy.h"
#include "platform/testdriver/SessionTest.h"
#include "platform/testdriver/Windows.h"
#include "platform/win32/mci/AviHeader.h"
#include "platform/win32/mci/Mci.h"
#include "platform/win32/user/WinUser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using namespace testdriver;

// SetUp writes the clip at this path, and open() uses it when the caller names no other file.
constexpr char ClipPath[] = "C:\\Media\\clip.avi";

// Gives its tests a clip file and a visible parent window. The parent serves twice: the clip's own
// window becomes its child, and it is the callback window that play() names for notifications.
class MediaDeviceTest : public SessionTest {
protected:
    void SetUp() override {
        makeFolder("C:\\Media");
        // The fields are frames, width, height and frames a second. 150 frames at 15 a second make
        // a clip of 10 seconds, and the positions and clock steps in the tests below are worked
        // out from that.
        ASSERT_TRUE(writeVideoClip(posixPath(ClipPath), VideoClip{150, 160, 120, 15}));
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "ClipParent";
        RegisterClassA(&wc);
        parent = CreateWindowExA(0, "ClipParent", "Player", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
    }

    // Opens the clip the way the video control does: a child window of the
    // parent, in the style given.
    MCIDEVICEID open(const char* element = ClipPath) {
        // Zeroed first, so fields without a matching flag in the command stay null.
        MCI_ANIM_OPEN_PARMSA p{};
        p.lpstrElementName = element;
        p.dwStyle = WS_CHILD;
        p.hWndParent = parent;
        // The device number is 0 because there is no device yet. The new one comes back in
        // p.wDeviceID, and a failure's code is kept in lastError for the caller to compare.
        lastError = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_ANIM_OPEN_WS | MCI_ANIM_OPEN_PARENT,
                                    reinterpret_cast<DWORD_PTR>(&p));
        return lastError == 0 ? p.wDeviceID : 0;
    }

    // Asks for one status item and returns its value. A refused query fails the test here but does
    // not stop it, so callers can use the result inside their own expectations.
    static DWORD_PTR status(MCIDEVICEID device, DWORD item) {
        MCI_STATUS_PARMS p{};
        p.dwItem = item;
        EXPECT_EQ(mciSendCommandA(device, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&p)), 0u);
        return p.dwReturn;
    }
    // The answer is in the device's time format. Tests that never set one still compare with frame
    // numbers, so they also rely on frames being the format after opening.
    static DWORD position(MCIDEVICEID device) {
        return static_cast<DWORD>(status(device, MCI_STATUS_POSITION));
    }

    // Sends neither MCI_FROM nor MCI_TO, so playing goes from the current position to the end.
    // That is what lets the same call start, resume and replay a clip.
    MCIERROR play(MCIDEVICEID device, bool notify = true) {
        MCI_PLAY_PARMS p{};
        p.dwCallback = reinterpret_cast<DWORD_PTR>(parent);
        return mciSendCommandA(device, MCI_PLAY, notify ? MCI_NOTIFY : 0, reinterpret_cast<DWORD_PTR>(&p));
    }
    // Serves both MCI_SEEK and MCI_CUE. The two commands take different parameter structures, so
    // both are filled and the command picks which one is sent. MCI_TO tells the device that dwTo
    // is set.
    static MCIERROR moveTo(MCIDEVICEID device, UINT command, DWORD frame) {
        MCI_DGV_CUE_PARMS cue{};
        cue.dwTo = frame;
        MCI_SEEK_PARMS seek{};
        seek.dwTo = frame;
        const DWORD_PTR params =
            command == MCI_CUE ? reinterpret_cast<DWORD_PTR>(&cue) : reinterpret_cast<DWORD_PTR>(&seek);
        return mciSendCommandA(device, command, MCI_TO, params);
    }

    // The notifications the parent got: (code, device).
    static std::vector<std::pair<WPARAM, LPARAM>> notifications(const MessageSpy& spy) {
        // Keeps the order in which the spy lists the messages, so comparing the whole list checks
        // the order and the number of notifications as well as their codes.
        std::vector<std::pair<WPARAM, LPARAM>> list;
        for (const MessageSpy::Entry& e : spy.of(MM_MCINOTIFY))
            list.emplace_back(e.wParam, e.lParam);
        return list;
    }

    HWND parent = nullptr;
    // The result of the latest open(), 0 if it succeeded. It tells apart the failures that open()
    // itself answers with a plain 0.
    MCIERROR lastError = 0;
};

TEST_F(MediaDeviceTest, AClipOpensWithItsLengthSizeAndAHiddenChildWindow) {
    const MCIDEVICEID device = open();
    ASSERT_NE(device, 0u);
    MCI_SET_PARMS frames{0, MCI_FORMAT_FRAMES, 0};
    EXPECT_EQ(mciSendCommandA(device, MCI_SET, MCI_SET_TIME_FORMAT, reinterpret_cast<DWORD_PTR>(&frames)),
              0u);
    EXPECT_EQ(status(device, MCI_STATUS_LENGTH), 150u);
    EXPECT_EQ(position(device), 0u);

    // The window handle travels in the status result, which is wide enough for a pointer.
    const HWND movie = reinterpret_cast<HWND>(status(device, MCI_ANIM_STATUS_HWND));
    ASSERT_TRUE(IsWindow(movie));
    EXPECT_EQ(GetParent(movie), parent);
    // IsWindowVisible also asks the ancestors. The parent is visible from SetUp, so this result
    // comes from the clip window itself, and showing that window is enough to turn it true below.
    EXPECT_FALSE(IsWindowVisible(movie));
    MCI_ANIM_RECT_PARMS where{};
    EXPECT_EQ(mciSendCommandA(device, MCI_WHERE, MCI_DGV_WHERE_SOURCE, reinterpret_cast<DWORD_PTR>(&where)),
              0u);
    EXPECT_EQ(where.rc.right, 160);
    EXPECT_EQ(where.rc.bottom, 120);
    // MCI_ANIM_WINDOW_STATE says that nCmdShow is the field to use. No window handle is passed, so
    // the device keeps its own window.
    MCI_ANIM_WINDOW_PARMSA show{};
    show.nCmdShow = SW_SHOW;
    EXPECT_EQ(mciSendCommandA(device, MCI_WINDOW, MCI_ANIM_WINDOW_STATE, reinterpret_cast<DWORD_PTR>(&show)),
              0u);
    EXPECT_TRUE(IsWindowVisible(movie));
    EXPECT_EQ(mciSendCommandA(device, MCI_REALIZE, MCI_ANIM_REALIZE_BKGD, 0), 0u);

    EXPECT_EQ(mciSendCommandA(device, MCI_CLOSE, 0, 0), 0u);
    EXPECT_FALSE(IsWindow(movie));
    // The closed device number must be refused before the parameters matter, since the pointer
    // passed here is null.
    EXPECT_EQ(mciSendCommandA(device, MCI_STATUS, MCI_STATUS_ITEM, 0), MCIERR_INVALID_DEVICE_ID);
}

TEST_F(MediaDeviceTest, PlayingMovesWithTheClockAndNotifiesTheCallbackWindowAtTheEnd) {
    const MCIDEVICEID device = open();
    // The spy has to be in place before playing starts, or it could miss a notification.
    MessageSpy spy(parent);
    ASSERT_EQ(play(device), 0u);
    advanceClock(2000);
    EXPECT_EQ(position(device), 30u); // 15 frames a second
    EXPECT_TRUE(notifications(spy).empty());

    // 9999 ms have now passed, which is 149.985 frames. The position is rounded down to 149, and
    // the last millisecond brings it to exactly 150.
    advanceClock(7999);
    EXPECT_EQ(position(device), 149u);
    advanceClock(1);
    EXPECT_EQ(position(device), 150u);
    EXPECT_EQ(notifications(spy), (std::vector<std::pair<WPARAM, LPARAM>>{{MCI_NOTIFY_SUCCESSFUL, device}}));

    advanceClock(5000); // stopped at the end: nothing more
    EXPECT_EQ(position(device), 150u);
    EXPECT_EQ(notifications(spy).size(), 1u);
    // Playing from the end finishes at once.
    ASSERT_EQ(play(device), 0u);
    // The clock is not advanced here: with no frames left to play, handling the waiting messages
    // is enough for the second notification to arrive.
    runUntilIdle();
    EXPECT_EQ(notifications(spy).size(), 2u);
    mciSendCommandA(device, MCI_CLOSE, 0, 0);
}

// Follows one device through a chain of commands, so each position depends on the steps before it,
// and the notifications are compared once at the end.
TEST_F(MediaDeviceTest, PauseSeekAndCueHoldOrMoveThePositionAndAbortTheWaitingNotification) {
    const MCIDEVICEID device = open();
    MessageSpy spy(parent);
    play(device);
    advanceClock(1000);
    EXPECT_EQ(mciSendCommandA(device, MCI_PAUSE, 0, 0), 0u);
    advanceClock(3000);
    // One second of playing gives 15 frames. The three paused seconds add nothing.
    EXPECT_EQ(position(device), 15u);

    play(device); // resumes where it stopped
    advanceClock(1000);
    EXPECT_EQ(position(device), 30u);
    // Seeking during playback also stops it: a further second leaves the position at 55 and not at
    // 70.
    EXPECT_EQ(moveTo(device, MCI_SEEK, 55), 0u);
    advanceClock(1000);
    EXPECT_EQ(position(device), 55u);
    EXPECT_EQ(moveTo(device, MCI_CUE, 100), 0u);
    EXPECT_EQ(position(device), 100u);
    // The clip has 150 frames, so 151 lies past its end. The refused seek must leave the cued
    // position alone.
    EXPECT_EQ(moveTo(device, MCI_SEEK, 151), MCIERR_OUTOFRANGE);
    EXPECT_EQ(position(device), 100u);

    play(device, true);
    play(device, true); // a second play that wants its own notification supersedes the first
    // From frame 100 there are 50 frames left, about 3334 ms, so 4000 ms reach the end.
    advanceClock(4000);
    // In order: the pause aborts the first play, the seek aborts the resumed one, the second of
    // the two last plays supersedes the one before it, and that second play runs to the end.
    const std::vector<std::pair<WPARAM, LPARAM>> expected{{MCI_NOTIFY_ABORTED, device},
                                                          {MCI_NOTIFY_ABORTED, device},
                                                          {MCI_NOTIFY_SUPERSEDED, device},
                                                          {MCI_NOTIFY_SUCCESSFUL, device}};
    EXPECT_EQ(notifications(spy), expected);
    mciSendCommandA(device, MCI_CLOSE, 0, 0);
}

TEST_F(MediaDeviceTest, ClosingWhilePlayingAbortsAndStopsTheClock) {
    const MCIDEVICEID device = open();
    // Fetched while the device is open, because a closed device no longer answers status queries.
    const HWND movie = reinterpret_cast<HWND>(status(device, MCI_ANIM_STATUS_HWND));
    MessageSpy spy(parent);
    play(device);
    EXPECT_EQ(mciSendCommandA(device, MCI_CLOSE, 0, 0), 0u);
    // Twice the clip's length. If playback went on after the close, a successful notification
    // would join the aborted one by now.
    advanceClock(20000);
    EXPECT_EQ(notifications(spy), (std::vector<std::pair<WPARAM, LPARAM>>{{MCI_NOTIFY_ABORTED, device}}));
    EXPECT_FALSE(IsWindow(movie));
}

TEST_F(MediaDeviceTest, BadOpensAndCommandsAnswerTheirErrors) {
    // Both files exist, so neither can fail as missing. The .avi name reaches the video device,
    // which then refuses the contents, while the .wav name is refused as belonging to another
    // device.
    writeFile("C:\\Media\\notes.avi", "just some text, not a clip");
    writeFile("C:\\Media\\sound.wav", "RIFF");
    struct Case {
        const char* what;
        const char* element;
        MCIERROR error;
    };
    const Case cases[] = {
        {"a missing file", "C:\\Media\\gone.avi", MCIERR_FILE_NOT_FOUND},
        {"a file that is no clip", "C:\\Media\\notes.avi", MCIERR_INVALID_FILE},
        {"a file of another device", "C:\\Media\\sound.wav", MCIERR_INVALID_DEVICE_NAME},
    };
    // The label in what is printed with a failure, so the message tells which row of the table
    // broke.
    for (const Case& c : cases) {
        EXPECT_EQ(open(c.element), 0u) << c.what;
        EXPECT_EQ(lastError, c.error) << c.what;
    }
    EXPECT_TRUE(childrenOf(parent).empty()); // no clip window left behind

    MCI_OPEN_PARMSA other{};
    other.lpstrDeviceType = "cdaudio";
    EXPECT_EQ(mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE, reinterpret_cast<DWORD_PTR>(&other)),
              MCIERR_INVALID_DEVICE_NAME);

    // A properly opened device, so that the next two errors come from the command and not from the
    // device number.
    const MCIDEVICEID device = open();
    // The middle field is the time format, and 0 is MCI_FORMAT_MILLISECONDS. The first test shows
    // that frames are accepted.
    MCI_SET_PARMS ms{0, 0, 0};
    EXPECT_EQ(mciSendCommandA(device, MCI_SET, MCI_SET_TIME_FORMAT, reinterpret_cast<DWORD_PTR>(&ms)),
              MCIERR_BAD_TIME_FORMAT);
    EXPECT_EQ(mciSendCommandA(device, 0x0855, 0, 0), MCIERR_UNRECOGNIZED_COMMAND);
    EXPECT_EQ(mciSendCommandA(device + 100, MCI_PLAY, 0, 0), MCIERR_INVALID_DEVICE_ID);
    mciSendCommandA(device, MCI_CLOSE, 0, 0);
}

// Opening with MCI_OPEN_TYPE and no file still gives a usable device number, which can be closed.
// Commands that need a clip are refused as unsupported, not as sent to a bad device.
TEST_F(MediaDeviceTest, TheDriverOpenedByTypeAloneHasNoClip) {
    MCI_OPEN_PARMSA driver{};
    driver.lpstrDeviceType = "AVIVideo";
    ASSERT_EQ(mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE, reinterpret_cast<DWORD_PTR>(&driver)), 0u);
    EXPECT_NE(driver.wDeviceID, 0u);
    MCI_STATUS_PARMS length{};
    length.dwItem = MCI_STATUS_LENGTH;
    EXPECT_EQ(
        mciSendCommandA(driver.wDeviceID, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&length)),
        MCIERR_UNSUPPORTED_FUNCTION);
    EXPECT_EQ(mciSendCommandA(driver.wDeviceID, MCI_PLAY, 0, 0), MCIERR_UNSUPPORTED_FUNCTION);
    EXPECT_EQ(mciSendCommandA(driver.wDeviceID, MCI_CLOSE, 0, 0), 0u);
}

// ---------------------------------------------------------------- clip files

TEST(AviHeader, TheMainHeaderGivesFramesRateAndSize) {
    // Ten frames a second means 1,000,000 / 10 = 100,000 microseconds for each frame, the form in
    // which the header keeps the rate.
    const std::string clip = videoClipBytes(VideoClip{90, 320, 240, 10});
    const auto info = win32::mci::readAviHeader(clip);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->frames, 90u);
    EXPECT_EQ(info->microsecondsPerFrame, 100000u);
    EXPECT_EQ(info->width, 320u);
    EXPECT_EQ(info->height, 240u);

    // A chunk before the header list is skipped.
    std::string junk = clip.substr(0, 12) + std::string("JUNK\3\0\0\0abc\0", 12) + clip.substr(12);
    // The inserted chunk states a length of 3, an odd number, so a padding byte follows "abc". A
    // reader that skipped 3 bytes and not 4 would miss the header list. The explicit 12 keeps the
    // zero bytes in the string.
    EXPECT_TRUE(win32::mci::readAviHeader(junk));
}

TEST(AviHeader, DamagedFilesAreRefused) {
    const std::string clip = videoClipBytes(VideoClip{});
    // Overwrites bytes in a copy without changing its length, so the other offsets stay valid and
    // each case has a single kind of damage.
    auto with = [&clip](size_t at, std::string bytes) {
        std::string damaged = clip;
        damaged.replace(at, bytes.size(), bytes);
        return damaged;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Offsets in the clip: 8 is the RIFF form, 24 the main header's name, 28 its length and 64 the
    // picture width. A length of 16 ends just before the frame count. Strings with zero bytes
    // state their length, or they would be cut at the first zero.
    const Case cases[] = {
        {"empty", ""},
        {"cut inside the header", clip.substr(0, 40)},
        {"another RIFF form", with(8, "WAVE")},
        {"no main header first", with(24, "strh")},
        {"a main header too short", with(28, std::string("\x10\0\0\0", 4))},
        {"a picture too large", with(64, std::string("\0\0\x01\0", 4))}, // width 65536
        {"a chunk that claims more than there is",
         clip.substr(0, 12) + "JUNK" + std::string("\xff\xff\xff\xff", 4) + clip.substr(12)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(win32::mci::readAviHeader(c.bytes)) << c.what;
}

TEST(SampleClip, TheInstalledClipIsTheDocumentedOne) {
    // Binary mode keeps the bytes unchanged on platforms that translate line ends. If the file
    // cannot be opened, bytes stays empty and the comparison fails.
    std::ifstream in(std::string(MAVLET_SOURCE_DIR) + "/install/media/sample.avi", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, videoClipBytes(VideoClip{}))
        << "install/media/sample.avi is not the clip writeVideoClip makes";
    const auto info = win32::mci::readAviHeader(bytes);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->frames, 150u);
}

} // namespace
