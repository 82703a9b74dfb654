/*
 * Plays a video clip through MCI commands and draws its picture and control bar with GDI. The
 * device holds the true position: position() asks for it and is also where the end of the clip is
 * noticed, so playing() and onTick() go through it. While the clip runs, a timer compares that
 * position with the one last painted and invalidates what changed; drawing itself happens only in
 * paint(). A device id of 0 means the clip did not open, and the playback and input methods then
 * do nothing.
 */
#include "platform/browser/MediaPlayer.h"

#include "platform/browser/PageDrawing.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/mci/AviHeader.h"
#include "platform/win32/mci/ClipPicture.h"
#include "platform/win32/user/WinUser.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>

namespace browser {

namespace {

constexpr COLORREF Surface = RGB(0, 0, 0);
constexpr COLORREF BarFace = RGB(64, 64, 64);
constexpr COLORREF BarText = RGB(230, 230, 230);
constexpr COLORREF TrackFace = RGB(24, 24, 24);
constexpr COLORREF Played = RGB(90, 140, 220);
// In pixels: the space around the picture and between the items of the bar.
constexpr int Margin = 8;
constexpr int ButtonWidth = 32;
constexpr int TimeWidth = 84;

// The players whose ticks are running, by timer.
std::map<UINT_PTR, MediaPlayer*>& tickingPlayers() {
    // A timer without a window gives its callback nothing but the timer id, so this map leads from
    // the id back to the player.
    static std::map<UINT_PTR, MediaPlayer*> players;
    return players;
}

// Reads just the start of the file. The result is empty when the path cannot be mapped to a real
// one.
std::optional<win32::mci::AviClipInfo> clipHeader(const std::string& windowsPath) {
    const std::optional<std::string> path = win32::mapPath(windowsPath);
    if (!path)
        return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    std::string bytes(win32::mci::AviHeaderBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A shorter file is cut to what was really read; a file that did not open leaves an empty
    // string.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return win32::mci::readAviHeader(bytes);
}

// Minutes are not carried into hours: 75 gives "1:15" and 3605 gives "60:05".
std::string minutesAndSeconds(unsigned long long seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%llu:%02llu", seconds / 60, seconds % 60);
    return text;
}

// The right and bottom edges are outside, as usual for a RECT.
bool inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace

MediaPlayer::MediaPlayer(const std::string& windowsPath, std::function<void(const RECT&)> invalidate)
    : m_invalidate(std::move(invalidate)) {
    // Made before the clip is opened, because the notice for a failed open is drawn with it too.
    m_font = CreateFontA(-12, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    MCI_ANIM_OPEN_PARMSA open{};
    open.lpstrElementName = windowsPath.c_str();
    if (mciSendCommandA(0, MCI_OPEN, MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&open)) != 0)
        return;
    m_device = open.wDeviceID;
    // Must come before the length is asked for: from here on lengths, positions and seek targets
    // are counted in frames.
    MCI_SET_PARMS frames{0, MCI_FORMAT_FRAMES, 0};
    mciSendCommandA(m_device, MCI_SET, MCI_SET_TIME_FORMAT, reinterpret_cast<DWORD_PTR>(&frames));
    MCI_STATUS_PARMS status{};
    status.dwItem = MCI_STATUS_LENGTH;
    if (mciSendCommandA(m_device, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status)) == 0)
        m_length = static_cast<DWORD>(status.dwReturn);
    MCI_ANIM_RECT_PARMS where{};
    if (mciSendCommandA(m_device, MCI_WHERE, MCI_DGV_WHERE_SOURCE, reinterpret_cast<DWORD_PTR>(&where)) == 0) {
        m_clipWidth = where.rc.right - where.rc.left;
        m_clipHeight = where.rc.bottom - where.rc.top;
    }
    // Without a usable frame time in the file, the default of 1000000 / 15 = 66666 microseconds
    // stays.
    if (const std::optional<win32::mci::AviClipInfo> header = clipHeader(windowsPath);
        header && header->microsecondsPerFrame != 0)
        m_microsecondsPerFrame = header->microsecondsPerFrame;
    // Last, because play() needs the device and the length. If playback starts, the invalidate
    // callback is called from inside this constructor, before setSize() has given the view a size.
    play();
}

MediaPlayer::~MediaPlayer() {
    // First, so that no later tick can find a player that is gone.
    stopTicking();
    if (m_device != 0)
        mciSendCommandA(m_device, MCI_CLOSE, 0, 0);
    if (m_font != nullptr)
        DeleteObject(m_font);
}

void MediaPlayer::setSize(int width, int height) {
    m_width = std::max(0, width);
    m_height = std::max(0, height);
}

// ---------------------------------------------------------------- playing

bool MediaPlayer::playing() {
    position(); // notices the end
    return m_playing;
}

// The current frame, or 0 when there is no device or it does not answer. Reaching the end has a
// side effect: the player turns to stopped and its timer ends, but repainting is left to the
// caller.
DWORD MediaPlayer::position() {
    if (m_device == 0)
        return 0;
    MCI_STATUS_PARMS status{};
    status.dwItem = MCI_STATUS_POSITION;
    if (mciSendCommandA(m_device, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status)) != 0)
        return 0;
    const auto at = static_cast<DWORD>(status.dwReturn);
    if (m_playing && at >= m_length) {
        m_playing = false;
        stopTicking();
    }
    return at;
}

void MediaPlayer::play() {
    // A clip of length 0 would count as being at its end all the time.
    if (m_device == 0 || m_length == 0)
        return;
    // From the end, the clip starts again.
    if (position() >= m_length)
        seek(0);
    MCI_PLAY_PARMS play{};
    if (mciSendCommandA(m_device, MCI_PLAY, 0, reinterpret_cast<DWORD_PTR>(&play)) != 0)
        return;
    // Set only after the device has accepted the command, so a failed play leaves the player
    // stopped.
    m_playing = true;
    startTicking();
    invalidateBar();
}

void MediaPlayer::stop() {
    if (m_device == 0)
        return;
    // Pausing keeps the position, so the next play() goes on from this frame.
    mciSendCommandA(m_device, MCI_PAUSE, 0, 0);
    m_playing = false;
    stopTicking();
    invalidateBar();
}

// Moves the device only. The playing flag, the timer and repainting are up to the caller.
void MediaPlayer::seek(DWORD frame) {
    MCI_SEEK_PARMS seek{};
    seek.dwTo = std::min(frame, m_length);
    mciSendCommandA(m_device, MCI_SEEK, MCI_TO, reinterpret_cast<DWORD_PTR>(&seek));
}

void MediaPlayer::startTicking() {
    if (m_timer != 0)
        return;
    // One tick per frame, but at least 10 ms apart: 66666 microseconds give 66 ms, 5000 give 10.
    // With no window the system picks the id, which is why the returned value is kept.
    m_timer = SetTimer(nullptr, 0, std::max<UINT>(10, m_microsecondsPerFrame / 1000), &MediaPlayer::tick);
    if (m_timer != 0)
        tickingPlayers()[m_timer] = this;
}

void MediaPlayer::stopTicking() {
    if (m_timer == 0)
        return;
    KillTimer(nullptr, m_timer);
    tickingPlayers().erase(m_timer);
    m_timer = 0;
}

void CALLBACK MediaPlayer::tick(HWND, UINT, UINT_PTR id, DWORD) {
    const auto found = tickingPlayers().find(id);
    // KillTimer does not take back a timer message already in the queue, so a tick can arrive
    // after its player has stopped or been destroyed.
    if (found == tickingPlayers().end()) {
        KillTimer(nullptr, id);
        return;
    }
    found->second->onTick();
}

void MediaPlayer::onTick() {
    const DWORD at = position();
    // paint() records the position it drew, so the picture is invalidated only when the frame has
    // changed.
    if (at != m_shownPosition) {
        m_invalidate(pictureRect());
        invalidateBar();
    } else if (!m_playing) {
        // The last frame was already on screen when the end was noticed; only the button must
        // change from stop to play.
        invalidateBar();
    }
}

// ---------------------------------------------------------------- what it shows

RECT MediaPlayer::barRect() const {
    return RECT{0, std::max(0, m_height - BarHeight), m_width, m_height};
}

RECT MediaPlayer::pictureRect() const {
    // At least 1, so a tiny view cannot bring the scale to zero or below.
    const int availableWidth = std::max(1, m_width - 2 * Margin);
    const int availableHeight = std::max(1, m_height - BarHeight - 2 * Margin);
    int width = std::max(1, m_clipWidth);
    int height = std::max(1, m_clipHeight);
    // The clip's own size, made smaller (keeping its shape) only to fit.
    if (width > availableWidth || height > availableHeight) {
        // The tighter side decides. In a 340 by 286 view 324 by 240 is available, so a 640 by 480
        // clip gets the scale min(0.506, 0.5) = 0.5 and is drawn 320 by 240 at left 10, top 8.
        const double scale = std::min(static_cast<double>(availableWidth) / width,
                                      static_cast<double>(availableHeight) / height);
        width = std::max(1, static_cast<int>(width * scale));
        height = std::max(1, static_cast<int>(height * scale));
    }
    const int left = (m_width - width) / 2;
    const int top = std::max(0, (m_height - BarHeight - height) / 2);
    return RECT{left, top, left + width, top + height};
}

RECT MediaPlayer::buttonRect() const {
    const RECT bar = barRect();
    return RECT{Margin, bar.top + 4, Margin + ButtonWidth, bar.bottom - 4};
}

RECT MediaPlayer::trackRect() const {
    const RECT bar = barRect();
    const int middle = (bar.top + bar.bottom) / 2;
    // After the button and the time, to the right edge.
    const int left = Margin + ButtonWidth + Margin + TimeWidth + Margin;
    // Starts at 140; in a 340 wide view it ends at 324. A narrow view still leaves it one pixel
    // wide.
    return RECT{left, middle - 4, std::max(left + 1, m_width - 2 * Margin), middle + 4};
}

std::string MediaPlayer::timeText() {
    // Computed in 64 bits: at the default frame time, the product would pass 32 bits after about
    // 64,000 frames.
    const unsigned long long perFrame = m_microsecondsPerFrame;
    // A frame's time is a whole number of microseconds: a rate such as 15
    // frames a second falls short by a little, made up here.
    const unsigned long long played = (static_cast<unsigned long long>(position()) * perFrame + 999) / 1000000;
    const unsigned long long total = (static_cast<unsigned long long>(m_length) * perFrame + 999) / 1000000;
    return minutesAndSeconds(played) + " / " + minutesAndSeconds(total);
}

void MediaPlayer::invalidateBar() {
    m_invalidate(barRect());
}

void MediaPlayer::paint(HDC dc, const RECT& area) {
    drawing::fill(dc, area, Surface);
    const HGDIOBJ oldFont = m_font != nullptr ? SelectObject(dc, m_font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    if (m_device == 0) {
        SetTextColor(dc, BarText);
        RECT whole{0, 0, m_width, m_height};
        DrawTextA(dc, "The video cannot be played.", -1, &whole, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (oldFont != nullptr)
            SelectObject(dc, oldFont);
        return;
    }
    // Asked before the button is drawn, since it may turn the player to stopped and so decide
    // which glyph appears.
    const DWORD at = position();
    m_shownPosition = at;
    win32::mci::paintCurrentFrame(m_device, dc, pictureRect());

    drawing::fill(dc, barRect(), BarFace);
    const RECT button = buttonRect();
    drawing::raisedEdge(dc, button);
    HBRUSH glyph = CreateSolidBrush(BarText);
    HGDIOBJ oldBrush = SelectObject(dc, glyph);
    // No pen, so the shapes are filled without an outline.
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    const int cx = (button.left + button.right) / 2;
    const int cy = (button.top + button.bottom) / 2;
    if (m_playing) {
        // Stop: a square.
        Rectangle(dc, cx - 5, cy - 5, cx + 6, cy + 6);
    } else {
        // Play: a triangle pointing right.
        const POINT triangle[3] = {{cx - 4, cy - 7}, {cx - 4, cy + 7}, {cx + 6, cy}};
        Polygon(dc, triangle, 3);
    }
    // The brush must be out of the device context before it is deleted.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(glyph);

    const RECT track = trackRect();
    drawing::fill(dc, track, TrackFace);
    if (m_length > 0) {
        // The position is capped at the length so the thumb stays on the track. At frame 75 of 300
        // on a track 184 wide, done is 184 * 75 / 300 = 46.
        const int done = static_cast<int>(static_cast<long long>(track.right - track.left) * std::min(at, m_length) /
                                          m_length);
        drawing::fill(dc, RECT{track.left, track.top, track.left + done, track.bottom}, Played);
        const int thumb = track.left + done;
        drawing::fill(dc, RECT{thumb - 3, track.top - 4, thumb + 3, track.bottom + 4}, BarText);
    }
    SetTextColor(dc, BarText);
    const RECT bar = barRect();
    const int timeLeft = Margin + ButtonWidth + Margin;
    RECT time{timeLeft, bar.top, timeLeft + TimeWidth, bar.bottom};
    const std::string text = timeText();
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &time, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (oldFont != nullptr)
        SelectObject(dc, oldFont);
}

// ---------------------------------------------------------------- the pointer and the keyboard

bool MediaPlayer::isHotSpot(POINT point) const {
    if (m_device == 0)
        return false;
    RECT track = trackRect();
    // The track is only 8 high, so 6 more above and below also count. mouseDown() uses the same
    // margins and the two must agree.
    track.top -= 6;
    track.bottom += 6;
    return inside(buttonRect(), point) || inside(track, point);
}

bool MediaPlayer::mouseDown(POINT point) {
    if (m_device == 0)
        return false;
    if (inside(buttonRect(), point)) {
        if (playing())
            stop();
        else
            play();
        return true;
    }
    RECT track = trackRect();
    track.top -= 6;
    track.bottom += 6;
    if (!inside(track, point) || m_length == 0)
        return false;
    // Remembered before the seek, because the playing state is cleared below.
    const bool wasPlaying = playing();
    const long long width = std::max<LONG>(1, track.right - track.left);
    // The reverse of the thumb's calculation in paint(): 92 pixels into a track 184 wide is frame
    // 150 of 300.
    const auto frame = static_cast<DWORD>(std::clamp<long long>((point.x - track.left) * m_length / width, 0, m_length));
    seek(frame);
    m_playing = false;
    stopTicking();
    // Not at the very end, where play() would start the clip from the beginning again.
    if (wasPlaying && frame < m_length)
        play();
    // A clip that stays stopped has no ticks to show the new frame.
    m_invalidate(pictureRect());
    invalidateBar();
    return true;
}

bool MediaPlayer::keyDown(LONG keyCode) {
    if (m_device == 0 || (keyCode != VK_SPACE && keyCode != VK_RETURN))
        return false;
    // Asks the device through playing(), so a clip that has just ended starts again instead of
    // being stopped.
    if (playing())
        stop();
    else
        play();
    return true;
}

} // namespace browser
