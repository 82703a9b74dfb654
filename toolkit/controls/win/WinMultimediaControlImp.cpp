/*
 * Plays a clip through the media control interface and runs its seek bar. open only stores the
 * name and clears m_current; the next method that calls loadOnDemand closes the old device and
 * opens the new clip. m_loaded says that a load was tried, m_deviceOpen that it gave a device, and
 * m_playing that the clip was started and not yet paused or found at its end. play starts a timer
 * on the parent window; refresh moves the thumb to the playing position and paints, while dragging
 * goes the other way, from thumb to frame.
 */
#include "toolkit/controls/win/WinMultimediaControlImp.h"

#include "datatier/filenames/FileNameDictionary.h"
#include "platform/mfc/CWnd.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/mci/Mci.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/win/WinColorPaletteImp.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"
#include "toolkit/mvc/MvcComponent.h"
#include "toolkit/mvc/MvcEvents.h"

namespace ControlMgmtImp {

namespace {

constexpr int RewindFrame = 55;
constexpr UINT ProgressPeriod = 1000;

// The pool colours of the seek bar.
constexpr int DisabledGray = 48;
constexpr int Black = 5;
constexpr int Gray = 3;
constexpr int Light3D = 41;

MCIERROR send(UINT device, UINT message, DWORD_PTR flags, void* params) {
    return mciSendCommandA(device, message, flags, reinterpret_cast<DWORD_PTR>(params));
}

// The colour pool's palette, when it has a GDI palette.
HPALETTE poolPalette() {
    GraphicsMgmt::ColorPool* pool = GraphicsMgmt::ColorPool::getInstance();
    if (!pool)
        return nullptr;
    auto* palette = dynamic_cast<GraphicsMgmtImp::WinColorPaletteImp*>(pool->getPalette().get());
    return palette && palette->hasPalette() ? static_cast<HPALETTE>(palette->getPalette().GetSafeHandle())
                                            : nullptr;
}

bool isPaletteScreen() {
    HDC screen = GetDC(nullptr);
    const int depth = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    ReleaseDC(nullptr, screen);
    return depth == 8; // 256 colours
}

} // namespace

WinMultimediaControlImp::WinMultimediaControlImp(CWnd* parentWindow, unsigned short id, int value)
    : m_parent(parentWindow ? parentWindow->m_hWnd : nullptr), m_value(value), m_id(id) {
    // Opens the driver, so that the clips open quickly later; the device is
    // not kept.
    MCI_OPEN_PARMSA driver{};
    driver.lpstrDeviceType = "avivideo";
    send(0, MCI_OPEN, MCI_OPEN_TYPE, &driver);
}

// The rewind needs the device open, so closing comes after it. The timer is ended separately,
// because seekTo and close leave it running.
WinMultimediaControlImp::~WinMultimediaControlImp() {
    if (m_playing)
        reset();
    if (m_loaded)
        closeDevice();
    killProgressTimer();
}

// ---------------------------------------------------------------- loading

void WinMultimediaControlImp::loadOnDemand() {
    if (m_current)
        return;
    // Set before loading, so a clip that fails to open is not tried again at each call, only after
    // the next open.
    m_current = true;
    MCI_SET_PARMS frames{};
    frames.dwTimeFormat = MCI_FORMAT_FRAMES;
    send(m_device, MCI_SET, MCI_SET_TIME_FORMAT, &frames);
    if (m_loaded) {
        closeDevice();
        m_loaded = false;
    }
    // Nothing to load before a clip was named.
    if (m_fileName.empty())
        return;
    loadClip();
    m_loaded = true;
}

void WinMultimediaControlImp::loadClip() {
    if (m_deviceOpen)
        closeDevice();
    MCI_ANIM_OPEN_PARMSA open{};
    open.lpstrElementName = m_fileName.c_str();
    open.dwStyle = WS_CHILD;
    open.hWndParent = m_parent;
    // A failed open is not reported to the caller. m_deviceOpen is then false, and
    // placeMovieWindow and noticeEnd do nothing.
    if (send(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_ANIM_OPEN_WS | MCI_ANIM_OPEN_PARENT, &open) != 0) {
        m_deviceOpen = false;
        repaintParent(false);
        return;
    }
    m_device = open.wDeviceID;
    m_deviceOpen = true;
    MCI_ANIM_WINDOW_PARMSA window{};
    window.nCmdShow = SW_SHOW;
    send(m_device, MCI_WINDOW, MCI_ANIM_WINDOW_STATE, &window);
    // The status answer is 32 bits wide; a window handle has no more significant bits than that,
    // so widening it gives the handle back.
    m_movieWindow = reinterpret_cast<HWND>(static_cast<DWORD_PTR>(status(MCI_ANIM_STATUS_HWND)));
    // setBounds may have run before this window existed, so the remembered corner is applied now.
    placeMovieWindow(m_movie.left, m_movie.top);
    m_length = static_cast<int>(status(MCI_STATUS_LENGTH));
    if (isPaletteScreen()) {
        MCI_GENERIC_PARMS realize{reinterpret_cast<DWORD_PTR>(poolPalette())};
        send(m_device, MCI_REALIZE, MCI_ANIM_REALIZE_BKGD, &realize);
    }
    repaintParent(false);
}

// m_loaded and the timer are left to the callers. The movie window goes with the device, so its
// handle is dropped, and the parent is erased to wipe the last picture.
void WinMultimediaControlImp::closeDevice() {
    send(m_device, MCI_CLOSE, 0, nullptr);
    m_playing = false;
    m_deviceOpen = false;
    m_movieWindow = nullptr;
    repaintParent(true);
}

void WinMultimediaControlImp::placeMovieWindow(int x, int y) {
    if (!m_deviceOpen)
        return;
    MCI_ANIM_RECT_PARMS where{};
    // The source rectangle carries the clip's own width and height in right and bottom, so the
    // picture keeps its size: the width and height given to setBounds do not stretch it.
    send(m_device, MCI_WHERE, MCI_DGV_WHERE_SOURCE, &where);
    if (m_movieWindow)
        MoveWindow(m_movieWindow, x, y, where.rc.right, where.rc.bottom, TRUE);
}

DWORD WinMultimediaControlImp::status(DWORD item) {
    MCI_STATUS_PARMS query{};
    query.dwItem = item;
    send(m_device, MCI_STATUS, MCI_STATUS_ITEM, &query);
    return static_cast<DWORD>(query.dwReturn);
}

void WinMultimediaControlImp::repaintParent(bool erase) {
    if (!m_parent || !IsWindow(m_parent))
        return;
    InvalidateRect(m_parent, nullptr, erase ? TRUE : FALSE);
    UpdateWindow(m_parent);
}

// ---------------------------------------------------------------- playing

void WinMultimediaControlImp::playOrPause(int direction) {
    // 0 pauses whatever the state. 1 starts a clip that stands still but pauses one that plays,
    // which is why play returns early when the clip is already playing.
    m_playing = direction != 0 && !m_playing;
    if (m_playing) {
        // The end is notified to the parent window, by its whole handle (a
        // 16-bit part of it would name no window here).
        MCI_PLAY_PARMS play{};
        play.dwCallback = reinterpret_cast<DWORD_PTR>(m_parent);
        send(m_device, MCI_PLAY, MCI_NOTIFY, &play);
    } else {
        send(m_device, MCI_PAUSE, 0, nullptr);
    }
}

// Finds the end by asking for the position, since the MCI_NOTIFY message goes to the parent
// window. With a length of 300, position 299 still plays and 300 ends it. While the length is 0 no
// end is found.
void WinMultimediaControlImp::noticeEnd() {
    if (!m_playing || !m_deviceOpen || m_length <= 0 ||
        static_cast<int>(status(MCI_STATUS_POSITION)) < m_length)
        return;
    m_playing = false;
    killProgressTimer();
}

// A destroyed window has taken its timers with it, so only a live one is asked. The id is cleared
// in both cases, which lets play start a new timer.
void WinMultimediaControlImp::killProgressTimer() {
    if (m_timer && m_parent && IsWindow(m_parent))
        KillTimer(m_parent, m_timer);
    m_timer = 0;
}

void WinMultimediaControlImp::play() {
    loadOnDemand();
    // Without this a clip that ran to its end would still count as playing, and play would return
    // without starting it.
    noticeEnd();
    if (m_playing)
        return;
    playOrPause(1);
    // A timer may be left from before, as seekTo pauses without ending it; it is then used again.
    if (m_timer)
        return;
    m_timer = SetTimer(m_parent, m_id, ProgressPeriod, nullptr);
    if (!m_timer) {
        MessageBeep(MB_ICONWARNING);
        MessageBoxA(m_parent, "Unable to allocate a timer", "Error", MB_ICONWARNING);
    }
}

void WinMultimediaControlImp::stop() {
    loadOnDemand();
    playOrPause(0);
    killProgressTimer();
}

void WinMultimediaControlImp::reset() {
    loadOnDemand();
    rewind();
}

// m_current stays set, so loadOnDemand does not bring the clip back; it takes another open to load
// one.
void WinMultimediaControlImp::close() {
    if (!m_loaded)
        return;
    closeDevice();
    m_loaded = false;
}

void WinMultimediaControlImp::rewind() {
    loadOnDemand();
    if (m_playing)
        playOrPause(0);
    MCI_SEEK_PARMS seek{};
    seek.dwTo = RewindFrame;
    send(m_device, MCI_SEEK, MCI_TO, &seek);
    killProgressTimer();
    moveThumbToStart();
    paintOnParent();
}

bool WinMultimediaControlImp::open(std::string name) {
    if (const size_t at = name.rfind(".bmp"); at != std::string::npos)
        name.erase(at, 4);
    const IOMgmt::FileNamePtr file =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getMediaFile(name);
    m_fileName = file->getDisplayName(-1);
    // Only marks the change: a clip that is playing goes on until some method calls loadOnDemand.
    // The new name is kept even when the file does not exist.
    m_current = false;
    return file->fileExist();
}

int WinMultimediaControlImp::getLength() {
    loadOnDemand();
    return static_cast<int>(status(MCI_STATUS_LENGTH));
}

int WinMultimediaControlImp::getPosition() {
    loadOnDemand();
    return static_cast<int>(status(MCI_STATUS_POSITION));
}

// Works on the device already open: unlike getPosition it loads nothing, and it leaves the thumb
// and the timer as they are.
void WinMultimediaControlImp::seekTo(int frame) {
    if (m_playing)
        playOrPause(0);
    MCI_SEEK_PARMS seek{};
    seek.dwTo = static_cast<DWORD>(frame);
    send(m_device, MCI_SEEK, MCI_TO, &seek);
}

bool WinMultimediaControlImp::isPlaying() {
    noticeEnd();
    return m_playing;
}

// ---------------------------------------------------------------- the seek bar

void WinMultimediaControlImp::setTrackRect(GraphicsMgmt::Rect track) {
    // The thumb is placed here and not in setThumb, so one set later stays where it is until a
    // rewind, a refresh while playing or a drag moves it.
    m_track = track;
    moveThumbToStart();
}

void WinMultimediaControlImp::setThumb(MvcMgmt::MvcComponent* thumb) {
    m_thumb = thumb;
}

void WinMultimediaControlImp::moveThumbToStart() {
    if (!m_thumb)
        return;
    const GraphicsMgmt::Rect thumb = m_thumb->getBounds();
    m_thumb->setBounds(m_track.left, m_track.top + 1, thumb.getWidth(), thumb.getHeight());
}

void WinMultimediaControlImp::updateThumb() {
    if (!m_playing || !m_thumb)
        return;
    const GraphicsMgmt::Rect thumb = m_thumb->getBounds();
    const int position = getPosition();
    // A clip without frames leaves the thumb where it is.
    if (m_length > 0) {
        // The thumb can travel the track's width less its own. With track 200, thumb 20, length
        // 300 and position 150 this is 180 * 150 / 300 = 90 pixels from the left. Multiplying
        // first keeps the whole-number division from giving 0.
        const int x = (m_track.getWidth() - thumb.getWidth()) * position / m_length;
        m_thumb->setBounds(m_track.left + x, m_track.top + 1, thumb.getWidth(), thumb.getHeight());
    }
    // Comes last so that the thumb first reaches its final place; once m_playing is false this
    // method no longer moves it.
    noticeEnd();
}

void WinMultimediaControlImp::paint(GraphicsMgmt::Graphics& graphics) {
    const GraphicsMgmt::Rect& t = m_track;
    const auto use = [&graphics](int colorId) {
        graphics.setPenColor(GraphicsMgmt::Color(colorId));
        graphics.setFillColor(GraphicsMgmt::Color(colorId));
    };
    use(DisabledGray);
    graphics.drawRect(t.left, t.top, t.right - 2, t.bottom + 1);
    // With top 10 and bottom 30 the middle is 20: a dark line at 17, the groove from 18 to 23 and
    // a light line at 23.
    const int mid = t.top + (t.bottom - t.top) / 2;
    use(Black);
    graphics.drawLine(t.left, mid - 3, t.right - 8, mid - 3);
    use(Gray);
    graphics.drawRect(t.left, mid - 2, t.right - 8, mid + 3);
    use(Light3D);
    graphics.drawLine(t.left, mid + 3, t.right - 8, mid + 3);
    if (m_thumb)
        m_thumb->paint(graphics);
}

void WinMultimediaControlImp::refresh(GraphicsMgmt::Graphics& graphics) {
    updateThumb();
    paint(graphics);
}

void WinMultimediaControlImp::paintOnParent() {
    CWnd* parent = m_parent && IsWindow(m_parent) ? CWnd::FromHandle(m_parent) : nullptr;
    if (!parent)
        return;
    auto* imp = new GraphicsMgmtImp::WinGraphicsImp();
    imp->attachWindow(parent);
    GraphicsMgmt::Graphics graphics{GraphicsMgmt::GraphicsImpPtr(imp)};
    paint(graphics);
}

void WinMultimediaControlImp::mousePressed(MvcMgmt::MvcMouseEvent& event) {
    if (!event.isLeftButtonDown() || !m_thumb || !m_thumb->getBounds().contains(event.getPoint()))
        return;
    m_dragging = true;
    m_lastDragX = event.getPoint().x;
    // With the mouse captured, the drag goes on when the pointer leaves the window.
    SetCapture(m_parent);
}

void WinMultimediaControlImp::mouseReleased(MvcMgmt::MvcMouseEvent&) {
    ReleaseCapture();
    m_dragging = false;
}

void WinMultimediaControlImp::mouseDragged(MvcMgmt::MvcMouseEvent& event) {
    if (!m_dragging || !m_thumb)
        return;
    // Ends the timer as well as pausing, so no tick interferes with the drag.
    if (m_playing)
        stop();
    const GraphicsMgmt::Point at = event.getPoint();
    int delta = 0;
    // Outside the track the pointer moves nothing and m_lastDragX keeps the last place inside, so
    // the thumb catches up when the pointer returns.
    if (m_track.contains(at) && at.x != m_lastDragX) {
        delta = at.x - m_lastDragX;
        m_lastDragX = at.x;
    }
    const GraphicsMgmt::Rect b = m_thumb->getBounds();
    const int w = b.getWidth();
    int left = b.left + delta;
    if (left < m_track.left)
        left = m_track.left;
    else if (left + w > m_track.right - 2)
        left = m_track.right - 2 - w;
    m_thumb->setBounds(left, b.top, w, b.getHeight());
    paintOnParent();

    // A thumb as wide as the seek bar has nowhere to go: the position stays.
    const int travel = m_track.getWidth() - w;
    if (travel == 0)
        return;
    // The reverse of updateThumb: with track 200, thumb 20 and length 300, a left edge 90 pixels
    // along gives 300 * 90 / 180 = frame 150.
    const int frame = getLength() * (left - m_track.left) / travel;
    if (m_playing)
        playOrPause(0);
    MCI_DGV_CUE_PARMS cue{};
    cue.dwTo = static_cast<DWORD>(frame);
    send(m_device, MCI_CUE, MCI_TO, &cue);
}

// ---------------------------------------------------------------- the rest

void WinMultimediaControlImp::setBounds(int x, int y, int width, int height) {
    m_movie = RECT{x, y, x + width, y + height};
    placeMovieWindow(x, y);
}

// These calls change nothing and the queries among them give fixed answers: isShowing is true even
// when no clip is loaded.
void WinMultimediaControlImp::setVisible(bool) {}
bool WinMultimediaControlImp::isShowing() {
    return true;
}
void WinMultimediaControlImp::setEnabled(bool) {}
void WinMultimediaControlImp::requestFocus() {}
void WinMultimediaControlImp::setReadOnly(bool) {}
void WinMultimediaControlImp::setBackgroundColor(GraphicsMgmt::Color) {}
void WinMultimediaControlImp::setForegroundColor(GraphicsMgmt::Color) {}
void WinMultimediaControlImp::setFont(GraphicsMgmt::Font) {}
void WinMultimediaControlImp::clearModified() {}
void WinMultimediaControlImp::setModified() {}
bool WinMultimediaControlImp::isModified() {
    return false;
}
bool WinMultimediaControlImp::hasFocus() {
    return false;
}

} // namespace ControlMgmtImp
