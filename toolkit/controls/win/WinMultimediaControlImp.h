#pragma once

#include <string>

#include "platform/win32/base/WinTypes.h"
#include "toolkit/controls/MultimediaControlImp.h"
#include "toolkit/graphics/Rect.h"

class CWnd;

namespace ControlMgmtImp {

// The video player on the media control interface's "avivideo" device. The
// clip is loaded on demand, into a child window of the parent window placed
// by setBounds; while it plays a 1000 ms window timer with the control's id
// ticks on the parent window, and the end of the clip is notified there too
// (MM_MCINOTIFY). The thumb is moved by refresh, which the owner calls, and
// by dragging it along the seek bar, which seeks. When refresh, play or
// isPlaying find the clip played to its end, playing stops and the timer
// goes.
class WinMultimediaControlImp : public ControlMgmt::MultimediaControlImp {
public:
    // `value` is kept and not used. Opens the device driver once.
    WinMultimediaControlImp(CWnd* parentWindow, unsigned short id, int value);
    // Stops and rewinds a clip that plays, closes the device, ends the timer.
    ~WinMultimediaControlImp() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void setBounds(int x, int y, int width, int height) override;
    void setVisible(bool visible) override;
    bool isShowing() override;
    void setEnabled(bool enabled) override;
    void requestFocus() override;
    void setReadOnly(bool readOnly) override;
    void setBackgroundColor(GraphicsMgmt::Color color) override;
    void setForegroundColor(GraphicsMgmt::Color color) override;
    void setFont(GraphicsMgmt::Font font) override;
    void clearModified() override;
    void setModified() override;
    bool isModified() override;
    bool hasFocus() override;
    void play() override;
    void stop() override;
    void reset() override;
    void close() override;
    // To frame 55, where the installed clips start after their lead-in.
    void rewind() override;
    // A trailing ".bmp" is taken off the name first.
    bool open(std::string name) override;
    int getLength() override;
    int getPosition() override;
    void seekTo(int frame) override;
    bool isPlaying() override;
    void setTrackRect(GraphicsMgmt::Rect track) override;
    void setThumb(MvcMgmt::MvcComponent* thumb) override;
    void refresh(GraphicsMgmt::Graphics& graphics) override;
    void mousePressed(MvcMgmt::MvcMouseEvent& event) override;
    void mouseReleased(MvcMgmt::MvcMouseEvent& event) override;
    void mouseDragged(MvcMgmt::MvcMouseEvent& event) override;

    // Puts the thumb at the playing position along the seek bar (only while
    // playing).
    virtual void updateThumb();

private:
    void loadOnDemand();
    void loadClip();
    void closeDevice();
    void placeMovieWindow(int x, int y);
    // Direction 0 pauses; otherwise playing toggles.
    void playOrPause(int direction);
    void killProgressTimer();
    void moveThumbToStart();
    void paintOnParent();
    void repaintParent(bool erase);
    DWORD status(DWORD item);
    // A clip played to its end no longer plays.
    void noticeEnd();

    RECT m_movie{0, 0, 0, 0};
    bool m_current = false;
    bool m_loaded = false;
    std::string m_fileName;
    HWND m_parent = nullptr;
    [[maybe_unused]] int m_value;
    unsigned short m_id;
    UINT_PTR m_timer = 0;
    MvcMgmt::MvcComponent* m_thumb = nullptr;
    GraphicsMgmt::Rect m_track;
    bool m_dragging = false;
    int m_lastDragX = 0;
    int m_length = 0;
    UINT m_device = 0;
    HWND m_movieWindow = nullptr;
    bool m_playing = false;
    bool m_deviceOpen = false;
};

} // namespace ControlMgmtImp
