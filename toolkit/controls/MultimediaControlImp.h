#pragma once

#include <string>

namespace GraphicsMgmt {
class Color;
class Font;
class Graphics;
class Rect;
} // namespace GraphicsMgmt

namespace MvcMgmt {
class MvcComponent;
class MvcMouseEvent;
} // namespace MvcMgmt

namespace ControlMgmt {

// The platform side of the video player: a clip shown in a child window of
// a viewport, with a seek bar under it whose thumb follows playback and can
// be dragged. The owner supplies the thumb (any component), the seek bar's
// rectangle and the seek bar's mouse events, and drives play, stop and
// seeking. The drawing, geometry and mouse operations do nothing here.
class MultimediaControlImp {
public:
    MultimediaControlImp() = default;
    MultimediaControlImp(const MultimediaControlImp&) = delete;
    MultimediaControlImp& operator=(const MultimediaControlImp&) = delete;
    virtual ~MultimediaControlImp() = default;

    virtual void paint(GraphicsMgmt::Graphics& graphics);
    // The clip's window is placed at (x, y); the clip keeps its own size.
    virtual void setBounds(int x, int y, int width, int height) = 0;
    // Shared with the other control interfaces; without effect on a clip.
    virtual void setVisible(bool visible) = 0;
    virtual bool isShowing() = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void requestFocus() = 0;
    virtual void setReadOnly(bool readOnly) = 0;
    virtual void setBackgroundColor(GraphicsMgmt::Color color) = 0;
    virtual void setForegroundColor(GraphicsMgmt::Color color) = 0;
    virtual void setFont(GraphicsMgmt::Font font) = 0;
    virtual void clearModified() = 0;
    virtual void setModified() = 0;
    virtual bool isModified() = 0;
    virtual bool hasFocus() = 0;

    virtual void play() = 0;
    virtual void stop() = 0;
    // Rewinds, stopping playback and the progress timer.
    virtual void reset() = 0;
    virtual void close() = 0;
    virtual void rewind() = 0;
    // Names the clip (a key of the installation's media files); it is loaded
    // when first needed. Whether its file exists.
    virtual bool open(std::string name) = 0;
    // In frames.
    virtual int getLength() = 0;
    virtual int getPosition() = 0;
    virtual void seekTo(int frame) = 0;
    virtual bool isPlaying() = 0;

    // The seek bar's rectangle; the thumb moves to its start.
    virtual void setTrackRect(GraphicsMgmt::Rect track);
    // Not owned.
    virtual void setThumb(MvcMgmt::MvcComponent* thumb);
    // Brings the thumb up to the playing position, then paints.
    virtual void refresh(GraphicsMgmt::Graphics& graphics);
    virtual void mousePressed(MvcMgmt::MvcMouseEvent& event);
    virtual void mouseReleased(MvcMgmt::MvcMouseEvent& event);
    virtual void mouseDragged(MvcMgmt::MvcMouseEvent& event);
};

} // namespace ControlMgmt
