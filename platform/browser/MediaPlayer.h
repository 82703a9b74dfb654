#pragma once

// What the browser shows for a video file: a player. The clip is opened on
// the media device and starts playing at once; the view shows its picture
// at the clip's size (smaller only when the view is), centred on a black
// surface, and under it a bar with the play/stop button, the time played
// and the clip's length, and a track whose thumb follows playback. A
// click on the button (or the space bar) stops or plays again (from the
// start once the end was reached); a click on the track goes to that point.
// A file the device cannot open shows a notice instead.

#include "platform/win32/gdi/GdiTypes.h"
#include "platform/win32/mci/Mci.h"

#include <functional>
#include <string>

namespace browser {

class MediaPlayer {
public:
    // invalidate: a part of the view (client coordinates) must be painted again.
    MediaPlayer(const std::string& windowsPath, std::function<void(const RECT&)> invalidate);
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    void setSize(int width, int height);
    void paint(HDC dc, const RECT& area);
    // True when the point is on something of the player's that takes a click.
    bool mouseDown(POINT point);
    bool isHotSpot(POINT point) const;
    // The space bar and Enter stop or play; false for other keys.
    bool keyDown(LONG keyCode);

    void play();
    void stop();

    // What a person sees of it.
    bool opened() const { return m_device != 0; }
    bool playing();
    DWORD position();
    DWORD length() const { return m_length; }
    int clipWidth() const { return m_clipWidth; }
    int clipHeight() const { return m_clipHeight; }
    RECT pictureRect() const;
    RECT buttonRect() const;
    RECT trackRect() const;
    // "m:ss / m:ss": the time played and the clip's length.
    std::string timeText();

    // Height of the bar under the picture.
    static constexpr int BarHeight = 30;

private:
    static void CALLBACK tick(HWND, UINT, UINT_PTR id, DWORD);
    void onTick();
    void startTicking();
    void stopTicking();
    void seek(DWORD frame);
    RECT barRect() const;
    void invalidateBar();

    std::function<void(const RECT&)> m_invalidate;
    MCIDEVICEID m_device = 0;
    DWORD m_length = 0;
    DWORD m_microsecondsPerFrame = 1000000 / 15;
    int m_clipWidth = 0;
    int m_clipHeight = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_playing = false;
    DWORD m_shownPosition = 0;
    UINT_PTR m_timer = 0;
    HFONT m_font = nullptr;
};

} // namespace browser
