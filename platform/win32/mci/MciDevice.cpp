/*
 * Plays AVI clips behind mciSendCommandA, which opens, closes and looks up numbered devices and
 * passes other messages to command. A playing device keeps no running counter: it stores a start
 * position and start time, and update works out the current frame from the clock when a command, a
 * paint or a timer asks. Window timers prompt repaints and notice the end of a play, and
 * clipWindowProc reaches its device through the id kept in the window's user data. A play's
 * outcome is posted to the caller's window as MM_MCINOTIFY, at most once for each play.
 */
#include "platform/win32/gdi/DeviceContext.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/kernel/Clock.h"
#include "platform/win32/kernel/PathSpace.h"
#include "platform/win32/mci/AviFrames.h"
#include "platform/win32/mci/AviHeader.h"
#include "platform/win32/mci/ClipPicture.h"
#include "platform/win32/mci/Mci.h"
#include "platform/win32/user/WinUser.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

using win32::mci::AviClipInfo;
using win32::mci::AviFrames;

constexpr char WindowClassName[] = "MavletClipWindow";
constexpr UINT_PTR EndTimerId = 1;
// While playing, the clip window shows each new frame.
constexpr UINT_PTR FrameTimerId = 2;
// The most of a clip's file read for its pictures.
constexpr std::size_t MaxClipFileBytes = 64u << 20;
// Used when the header gives no frame time: 15 frames a second, 66666 microseconds after integer
// division.
constexpr std::uint32_t DefaultMicrosecondsPerFrame = 1000000 / 15;

// Holds one open device's clip, window and play state. The position is only as fresh as the last
// update, so position, play, halt and the timer handlers run update before using it.
class Device {
public:
    enum class Mode { Stopped, Playing, Paused };

    MCIDEVICEID id = 0;
    bool hasClip = false;
    AviClipInfo clip;
    // The clip's pictures, when its frames could be read.
    std::optional<AviFrames> pictures;
    HWND window = nullptr;
    // The frame the clip window shows.
    DWORD shownFrame = 0;

    ~Device() {
        // The window can already be gone, since Windows destroys a child window with its parent;
        // IsWindow keeps it from being destroyed twice.
        if (window && IsWindow(window))
            DestroyWindow(window);
    }

    std::uint32_t microsecondsPerFrame() const {
        return clip.microsecondsPerFrame ? clip.microsecondsPerFrame : DefaultMicrosecondsPerFrame;
    }

    DWORD position() {
        update();
        return m_position;
    }

    // Plays from the current position to `to`; the notification goes to
    // `callback` when asked for.
    void play(DWORD to, HWND callback, bool notify) {
        // Settles an earlier play first: if its end has already passed, update posts success for
        // it and leaves nothing to supersede. Otherwise its notification ends as superseded when
        // this play wants one, or as aborted when it does not.
        update();
        endNotification(notify ? MCI_NOTIFY_SUPERSEDED : MCI_NOTIFY_ABORTED);
        m_playTo = to;
        m_notify = notify ? callback : nullptr;
        if (m_position >= m_playTo) {
            m_mode = Mode::Stopped;
            endNotification(MCI_NOTIFY_SUCCESSFUL);
            return;
        }
        m_mode = Mode::Playing;
        // Later positions are counted from this pair, so both must be taken after update has moved
        // m_position to the present.
        m_anchorPosition = m_position;
        m_anchorTime = now();
        scheduleEnd();
        // At 66666 microseconds a frame this fires every 66 ms. The floor of 1 covers frame times
        // under a millisecond, which would divide to 0.
        if (window && IsWindow(window))
            SetTimer(window, FrameTimerId, std::max<UINT>(1, microsecondsPerFrame() / 1000), nullptr);
    }

    // Pause, seek and cue stop a play; a seek or cue also moves the position.
    void halt(Mode mode) {
        // Brings the position up to date before the clock stops counting. If that finds the play
        // already over, the mode is Stopped and the success is posted, so neither Paused nor the
        // abort below takes effect.
        update();
        if (m_mode == Mode::Playing)
            m_mode = mode;
        stopTimers();
        endNotification(MCI_NOTIFY_ABORTED);
    }
    void moveTo(DWORD frame) {
        halt(Mode::Stopped);
        // halt only changes a playing device, so a paused one is stopped here.
        m_mode = Mode::Stopped;
        m_position = frame;
        showFrame();
    }

    // The clip window shows the frame at the position when it changed.
    void showFrame() {
        if (!window || !IsWindow(window) || m_position == shownFrame)
            return;
        shownFrame = m_position;
        InvalidateRect(window, nullptr, FALSE);
    }

    // Called by the clip window's timer, and before every answer: the
    // position follows the clock, and the end of a play is noticed here.
    void update() {
        if (m_mode != Mode::Playing)
            return;
        // The frame comes from the time since the anchor, not from counting timer ticks, so late
        // ticks skip pictures but do not slow the clip. At 66666 microseconds a frame, 1000 ms
        // gives 1000000 / 66666 = 15 frames, with any part frame dropped.
        const std::uint64_t elapsed = now() - m_anchorTime;
        const std::uint64_t frames = elapsed * 1000 / microsecondsPerFrame();
        // The sum is made in 64 bits and capped at m_playTo before narrowing, so a long delay
        // cannot carry the position past the end.
        m_position = static_cast<DWORD>(std::min<std::uint64_t>(m_anchorPosition + frames, m_playTo));
        if (m_position < m_playTo)
            return;
        m_mode = Mode::Stopped;
        stopTimers();
        showFrame();
        endNotification(MCI_NOTIFY_SUCCESSFUL);
    }

    void onFrameTimer() {
        update();
        showFrame();
    }

    void onTimer() {
        update();
        if (m_mode == Mode::Playing)
            scheduleEnd(); // fired early: wait for the rest
    }

    void abortNotification() { endNotification(MCI_NOTIFY_ABORTED); }

private:
    static std::uint64_t now() { return win32::timeSource().milliseconds(); }

    void stopTimers() {
        if (!window || !IsWindow(window))
            return;
        KillTimer(window, EndTimerId);
        KillTimer(window, FrameTimerId);
    }

    void scheduleEnd() {
        if (!window || !IsWindow(window))
            return;
        // The remaining time is rounded up so the timer is not set short of the last frame: one
        // frame of 66666 microseconds gives 67 ms, where 66 ms would still count 0 frames.
        const std::uint64_t left = static_cast<std::uint64_t>(m_playTo - m_position) * microsecondsPerFrame();
        const std::uint64_t ms = (left + 999) / 1000;
        // Setting a timer id that is already running replaces it, so rescheduling does not pile up
        // timers. The delay is kept from 1 to the largest positive 32-bit signed value.
        SetTimer(window, EndTimerId,
                 static_cast<UINT>(std::min<std::uint64_t>(std::max<std::uint64_t>(ms, 1), 0x7FFFFFFF)),
                 nullptr);
    }

    void endNotification(WPARAM code) {
        // The target is taken and cleared before posting, so a play reports one outcome only, and
        // calling this with no notification pending does nothing.
        HWND target = m_notify;
        m_notify = nullptr;
        if (target)
            PostMessageA(target, MM_MCINOTIFY, code, static_cast<LPARAM>(id));
    }

    Mode m_mode = Mode::Stopped;
    DWORD m_position = 0;
    DWORD m_playTo = 0;
    DWORD m_anchorPosition = 0;
    std::uint64_t m_anchorTime = 0;
    HWND m_notify = nullptr;
};

struct Devices {
    std::map<MCIDEVICEID, std::unique_ptr<Device>> open;
    // Ids start at 1, so 0, the user data of a window not yet given an id, finds no device.
    MCIDEVICEID next = 1;
};

Devices& devices() {
    static Devices all;
    return all;
}

Device* findDevice(MCIDEVICEID id) {
    const auto found = devices().open.find(id);
    return found == devices().open.end() ? nullptr : found->second.get();
}

LRESULT CALLBACK clipWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Holding an id rather than a pointer means that a message arriving after the device has left
    // the table finds nullptr, not a destroyed object.
    const auto id = static_cast<MCIDEVICEID>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (message == WM_TIMER && (wParam == EndTimerId || wParam == FrameTimerId)) {
        Device* device = findDevice(id);
        if (device == nullptr)
            KillTimer(hwnd, wParam);
        else if (wParam == EndTimerId)
            device->onTimer();
        else
            device->onFrameTimer();
        return 0;
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(hwnd, &paint);
        RECT client{};
        GetClientRect(hwnd, &client);
        if (!win32::mci::paintCurrentFrame(id, dc, client))
            FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EndPaint(hwnd, &paint);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void registerClipWindowClass() {
    WNDCLASSA wc{};
    if (GetClassInfoA(nullptr, WindowClassName, &wc))
        return;
    wc.lpfnWndProc = clipWindowProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = WindowClassName;
    RegisterClassA(&wc);
}

bool isAviType(const char* type) {
    if (!type)
        return false;
    std::string lower = type;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; });
    return lower == "avivideo";
}

bool hasAviExtension(const std::string& name) {
    if (name.size() < 4)
        return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; });
    return ext == ".avi";
}

MCIERROR readClip(const std::string& windowsPath, Device& device) {
    const std::optional<std::string> path = win32::mapPath(windowsPath);
    if (!path)
        return MCIERR_FILE_NOT_FOUND;
    std::ifstream in(*path, std::ios::binary);
    if (!in)
        return MCIERR_FILE_NOT_FOUND;
    // Only the header is read at first, so a file that is no AVI is turned away before the buffer
    // of up to 64 MiB is made.
    std::string bytes(win32::mci::AviHeaderBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    const std::optional<AviClipInfo> info = win32::mci::readAviHeader(bytes);
    if (!info)
        return MCIERR_INVALID_FILE;
    device.clip = *info;
    // The pictures: the rest of the file, up to what a clip may take.
    std::string rest(MaxClipFileBytes - bytes.size(), '\0');
    in.read(rest.data(), static_cast<std::streamsize>(rest.size()));
    bytes.append(rest.data(), static_cast<size_t>(in.gcount()));
    // Pictures may be absent though the header was good; the device still opens and keeps time,
    // and paintCurrentFrame shows black.
    device.pictures = AviFrames::read(std::move(bytes));
    return 0;
}

MCIERROR open(DWORD_PTR flags, MCI_ANIM_OPEN_PARMSA* p) {
    if (!p)
        return MCIERR_MISSING_PARAMETER;
    // The device stays out of the table until every check has passed, so an early return destroys
    // it and uses up no id.
    auto device = std::make_unique<Device>();
    // With a type given, it must be avivideo and an element is optional; without one, the file
    // name must end in .avi.
    if (flags & MCI_OPEN_TYPE) {
        if (!isAviType(p->lpstrDeviceType))
            return MCIERR_INVALID_DEVICE_NAME;
    } else if (!(flags & MCI_OPEN_ELEMENT) || !p->lpstrElementName || !hasAviExtension(p->lpstrElementName)) {
        return MCIERR_INVALID_DEVICE_NAME;
    }
    if (flags & MCI_OPEN_ELEMENT) {
        if (!p->lpstrElementName)
            return MCIERR_MISSING_PARAMETER;
        if (MCIERROR error = readClip(p->lpstrElementName, *device))
            return error;
        device->hasClip = true;
        registerClipWindowClass();
        const bool child = (flags & MCI_ANIM_OPEN_PARENT) && p->hWndParent;
        DWORD style = child ? WS_CHILD : WS_POPUP | WS_CAPTION;
        if (flags & MCI_ANIM_OPEN_WS)
            style = p->dwStyle;
        // A parent handle without WS_CHILD would make it an owner, so the bit is added even to a
        // style the caller gave.
        if (child)
            style |= WS_CHILD;
        // WS_VISIBLE is taken out, so the window stays hidden until MCI_WINDOW shows it.
        device->window =
            CreateWindowExA(0, WindowClassName, p->lpstrElementName, style & ~WS_VISIBLE, 0, 0,
                            static_cast<int>(device->clip.width), static_cast<int>(device->clip.height),
                            child ? p->hWndParent : nullptr, nullptr, nullptr, nullptr);
    }
    Devices& all = devices();
    device->id = all.next++;
    if (device->window)
        SetWindowLongPtrA(device->window, GWLP_USERDATA, static_cast<LONG_PTR>(device->id));
    p->wDeviceID = device->id;
    all.open.emplace(device->id, std::move(device));
    return 0;
}

MCIERROR status(Device& device, DWORD_PTR flags, MCI_STATUS_PARMS* p) {
    if (!p || !(flags & MCI_STATUS_ITEM))
        return MCIERR_MISSING_PARAMETER;
    switch (p->dwItem) {
    case MCI_STATUS_LENGTH:
        if (!device.hasClip)
            return MCIERR_UNSUPPORTED_FUNCTION;
        p->dwReturn = device.clip.frames;
        return 0;
    case MCI_STATUS_POSITION:
        if (!device.hasClip)
            return MCIERR_UNSUPPORTED_FUNCTION;
        p->dwReturn = device.position();
        return 0;
    case MCI_ANIM_STATUS_HWND:
        p->dwReturn = reinterpret_cast<DWORD_PTR>(device.window);
        return 0;
    default:
        return MCIERR_UNSUPPORTED_FUNCTION;
    }
}

// The frame a seek or cue goes to, checked against the clip.
MCIERROR target(const Device& device, DWORD_PTR flags, DWORD to, DWORD& frame) {
    if (!device.hasClip)
        return MCIERR_UNSUPPORTED_FUNCTION;
    if (!(flags & MCI_TO))
        return MCIERR_MISSING_PARAMETER;
    // The frame count itself is allowed, as the position after the last picture: a clip of 100
    // frames takes 0 to 100.
    if (to > device.clip.frames)
        return MCIERR_OUTOFRANGE;
    frame = to;
    return 0;
}

MCIERROR command(Device& device, UINT message, DWORD_PTR flags, DWORD_PTR params) {
    switch (message) {
    case MCI_SET: {
        auto* p = reinterpret_cast<MCI_SET_PARMS*>(params);
        // Positions and lengths are handled only as frames, so another time format is refused.
        if ((flags & MCI_SET_TIME_FORMAT) && (!p || p->dwTimeFormat != MCI_FORMAT_FRAMES))
            return MCIERR_BAD_TIME_FORMAT;
        return 0;
    }
    case MCI_STATUS:
        return status(device, flags, reinterpret_cast<MCI_STATUS_PARMS*>(params));
    case MCI_PLAY: {
        if (!device.hasClip)
            return MCIERR_UNSUPPORTED_FUNCTION;
        auto* p = reinterpret_cast<MCI_PLAY_PARMS*>(params);
        DWORD to = device.clip.frames;
        if (flags & MCI_TO) {
            if (!p)
                return MCIERR_MISSING_PARAMETER;
            if (p->dwTo > device.clip.frames)
                return MCIERR_OUTOFRANGE;
            to = p->dwTo;
        }
        const bool notify = (flags & MCI_NOTIFY) && p && p->dwCallback;
        device.play(to, notify ? reinterpret_cast<HWND>(p->dwCallback) : nullptr, notify);
        return 0;
    }
    case MCI_PAUSE:
        device.halt(Device::Mode::Paused);
        return 0;
    case MCI_SEEK:
    case MCI_CUE: {
        DWORD to = 0;
        if (message == MCI_SEEK && params)
            to = reinterpret_cast<MCI_SEEK_PARMS*>(params)->dwTo;
        else if (params)
            to = reinterpret_cast<MCI_DGV_CUE_PARMS*>(params)->dwTo;
        DWORD frame = 0;
        // With no parameter block the flags are passed as 0, so target answers a missing parameter
        // instead of accepting frame 0.
        if (MCIERROR error = target(device, params ? flags : 0, to, frame))
            return error;
        device.moveTo(frame);
        return 0;
    }
    case MCI_WINDOW: {
        auto* p = reinterpret_cast<MCI_ANIM_WINDOW_PARMSA*>(params);
        if (!device.window)
            return MCIERR_UNSUPPORTED_FUNCTION;
        if ((flags & MCI_ANIM_WINDOW_STATE) && p)
            ShowWindow(device.window, static_cast<int>(p->nCmdShow));
        return 0;
    }
    case MCI_WHERE: {
        auto* p = reinterpret_cast<MCI_ANIM_RECT_PARMS*>(params);
        if (!device.hasClip || !(flags & MCI_DGV_WHERE_SOURCE))
            return MCIERR_UNSUPPORTED_FUNCTION;
        if (!p)
            return MCIERR_MISSING_PARAMETER;
        p->rc = RECT{0, 0, static_cast<LONG>(device.clip.width), static_cast<LONG>(device.clip.height)};
        return 0;
    }
    case MCI_REALIZE:
        // The clip's palette would be realised here; the surfaces are true colour.
        return 0;
    default:
        return MCIERR_UNRECOGNIZED_COMMAND;
    }
}

} // namespace

namespace win32::mci {

bool paintCurrentFrame(MCIDEVICEID id, HDC dc, const RECT& where) {
    Device* device = findDevice(id);
    if (device == nullptr || !device->hasClip)
        return false;
    // Runs update, so the picture follows the clock at the time of painting, and a paint can be
    // what ends a play.
    const DWORD position = device->position();
    if (!device->pictures || !device->pictures->decodable() || device->pictures->count() == 0) {
        gdi::paintPixels(dc, where, {0}, 1, 1); // black
        return true;
    }
    // For 100 frames, position 100 shows frame 99. The test for a position above 0 keeps an empty
    // clip from wrapping 0 - 1 to a huge frame number.
    AviFrames& pictures = *device->pictures;
    // At the end the last frame stays shown.
    const std::vector<std::uint32_t>& pixels = pictures.frame(position > 0 && position >= device->clip.frames
                                                                 ? position - 1
                                                                 : position);
    gdi::paintPixels(dc, where, pixels, pictures.width(), pictures.height());
    return true;
}

} // namespace win32::mci

MCIERROR mciSendCommandA(MCIDEVICEID id, UINT message, DWORD_PTR flags, DWORD_PTR params) {
    if (message == MCI_OPEN)
        return open(flags, reinterpret_cast<MCI_ANIM_OPEN_PARMSA*>(params));
    if (message == MCI_CLOSE && id == MCI_ALL_DEVICE_ID) {
        // The devices leave the table before they are destroyed at the end of this block, so
        // messages sent while their windows go find no device; clear gives the moved-from map a
        // known state.
        auto all = std::move(devices().open);
        devices().open.clear();
        for (auto& [deviceId, device] : all)
            device->abortNotification();
        return 0;
    }
    Device* device = findDevice(id);
    if (!device)
        return MCIERR_INVALID_DEVICE_ID;
    if (message == MCI_CLOSE) {
        // A play still running is reported as aborted before erase destroys the device and its
        // window.
        device->abortNotification();
        devices().open.erase(id);
        return 0;
    }
    const MCIERROR result = command(*device, message, flags, params);
    // A command other than play is complete when it returns; its
    // notification, if asked for, follows at once.
    if (result == 0 && message != MCI_PLAY && (flags & MCI_NOTIFY) && params) {
        if (HWND callback = reinterpret_cast<HWND>(reinterpret_cast<MCI_GENERIC_PARMS*>(params)->dwCallback))
            PostMessageA(callback, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, static_cast<LPARAM>(id));
    }
    return result;
}
