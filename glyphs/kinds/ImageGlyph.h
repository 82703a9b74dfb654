#pragma once

#include <string>

#include "glyphs/tree/Glyph.h"
#include "toolkit/graphics/DIBitmap.h"

namespace GlyphMgmt {

// A picture of the installation, as large as its bitmap. A name no bitmap
// has leaves the glyph without a bitmap and 0 by 0.
class ImageGlyph : public Glyph {
public:
    explicit ImageGlyph(const std::string& name);
    // Shares the bitmap; the name stays empty.
    explicit ImageGlyph(const GraphicsMgmt::DIBitmap& bitmap);
    ~ImageGlyph() override;

    // The bitmap from its top-left corner; without a bitmap, a rectangle in
    // the pen and fill colours in force. Nothing while hidden or while paint
    // is suppressed.
    void paint(GraphicsMgmt::Graphics& graphics) override;
    void accept(GlyphVisitor& visitor) override;

    std::string getName() const { return m_name; }
    bool hasBitmap() const;
    // The bitmap, shared.
    GraphicsMgmt::DIBitmap getBitmap() const { return m_bitmap; }
    // Shares the bitmap and, when it is loaded, takes its size.
    void setBitmap(const GraphicsMgmt::DIBitmap& bitmap);

protected:
    GraphicsMgmt::DIBitmap& bitmap() { return m_bitmap; }

private:
    GraphicsMgmt::DIBitmap m_bitmap;
    std::string m_name;
};

// A picture that is one cell of a bitmap cut into a grid of equal cells.
class ImageListGlyph : public ImageGlyph {
public:
    // A grid of fewer than one column or row counts as one.
    ImageListGlyph(const std::string& name, int columns, int rows);
    ~ImageListGlyph() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void accept(GlyphVisitor& visitor) override;

    // Each value is taken only when it lies inside the grid.
    void setCell(int column, int row);
    void getCell(int& column, int& row) const;
    // The cells across and down the bitmap.
    int getColumns() const { return m_columns; }
    int getRows() const { return m_rows; }

private:
    int m_columns;
    int m_rows;
    int m_column = 0;
    int m_row = 0;
};

// A button whose bitmap holds five pictures side by side; its state chooses
// the one shown: 0 normal, 1 selected, 2 under the mouse.
class ButtonGlyph : public ImageGlyph {
public:
    explicit ButtonGlyph(const GraphicsMgmt::DIBitmap& bitmap);
    ~ButtonGlyph() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void accept(GlyphVisitor& visitor) override;

    int getState() const { return m_state; }
    void setState(int state) { m_state = state; }

private:
    int m_state = 0;
};

// Holds the place of a video, 595 by 273 pixels; the screen plays it there.
class MultimediaGlyph : public Glyph {
public:
    explicit MultimediaGlyph(const std::string& mediaName);
    ~MultimediaGlyph() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void accept(GlyphVisitor& visitor) override;

    std::string getMediaName() const { return m_mediaName; }

private:
    std::string m_mediaName;
};

} // namespace GlyphMgmt
