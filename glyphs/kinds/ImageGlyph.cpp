/*
 * Draws bitmap pictures whole, as one cell of a grid, or as one of five button pictures side by
 * side. The constructors take the glyph's size from the bitmap, and the grid and button paint
 * methods use that size both as the target and as the step to the source picture, so bounds of
 * another size would shift the part of the bitmap drawn. Sizing and drawing first ask hasBitmap.
 * The video glyph only reserves its space.
 */
#include "glyphs/kinds/ImageGlyph.h"

#include "glyphs/tree/GlyphVisitor.h"
#include "toolkit/graphics/Graphics.h"

namespace GlyphMgmt {

using GraphicsMgmt::Point;
using GraphicsMgmt::Rect;

namespace {

constexpr int ButtonPictures = 5;

} // namespace

ImageGlyph::ImageGlyph(const std::string& name) : m_bitmap(name, false), m_name(name) {
    if (hasBitmap())
        setSize(m_bitmap.getWidth(), m_bitmap.getHeight());
}

ImageGlyph::ImageGlyph(const GraphicsMgmt::DIBitmap& bitmap) : m_bitmap(bitmap) {
    if (hasBitmap())
        setSize(m_bitmap.getWidth(), m_bitmap.getHeight());
}

ImageGlyph::~ImageGlyph() = default;

void ImageGlyph::paint(GraphicsMgmt::Graphics& graphics) {
    if (!isVisible() || isPaintSuppressed())
        return;
    const Rect bounds = getBounds();
    if (hasBitmap())
        m_bitmap.draw(graphics, bounds, Point(0, 0));
    else
        graphics.drawRect(bounds);
}

void ImageGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitImage(this);
}

bool ImageGlyph::hasBitmap() const {
    // The bitmap factory answers a name it cannot find with an empty bitmap
    // rather than none: empty means no picture.
    const GraphicsMgmt::DIBitmapImpPtr& imp = m_bitmap.getImpPtr();
    return !imp.isNull() && imp->getWidth() > 0 && imp->getHeight() > 0;
}

// An empty bitmap still replaces the old one, but the glyph keeps its previous size.
void ImageGlyph::setBitmap(const GraphicsMgmt::DIBitmap& bitmap) {
    m_bitmap = bitmap;
    if (hasBitmap())
        setSize(m_bitmap.getWidth(), m_bitmap.getHeight());
}

ImageListGlyph::ImageListGlyph(const std::string& name, int columns, int rows)
    : ImageGlyph(name), m_columns(columns < 1 ? 1 : columns), m_rows(rows < 1 ? 1 : rows) {
    // Replaces the whole-bitmap size set by the base constructor with that of one cell. The
    // division drops leftover pixels: 100 pixels in 3 columns give cells 33 wide.
    if (hasBitmap())
        setSize(bitmap().getWidth() / m_columns, bitmap().getHeight() / m_rows);
    setCell(0, 0);
}

ImageListGlyph::~ImageListGlyph() = default;

void ImageListGlyph::paint(GraphicsMgmt::Graphics& graphics) {
    // Without its bitmap there is no cell to show.
    if (!isVisible() || !hasBitmap())
        return;
    const Rect bounds = getBounds();
    bitmap().draw(graphics, bounds, Point(bounds.getWidth() * m_column, bounds.getHeight() * m_row));
}

void ImageListGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitImageList(this);
}

// Column and row are checked separately: in a grid of 4 columns and 2 rows, setCell(5, 1) keeps
// the old column but moves to row 1.
void ImageListGlyph::setCell(int column, int row) {
    if (column < m_columns)
        m_column = column;
    if (row < m_rows)
        m_row = row;
}

void ImageListGlyph::getCell(int& column, int& row) const {
    column = m_column;
    row = m_row;
}

ButtonGlyph::ButtonGlyph(const GraphicsMgmt::DIBitmap& bitmap) : ImageGlyph(bitmap) {
    if (hasBitmap())
        setSize(bitmap.getWidth() / ButtonPictures, bitmap.getHeight());
}

ButtonGlyph::~ButtonGlyph() = default;

void ButtonGlyph::paint(GraphicsMgmt::Graphics& graphics) {
    const Rect bounds = getBounds();
    // Without its bitmap there is no picture to show.
    if (!graphics.isRectVisible(bounds) || !isVisible() || !hasBitmap())
        return;
    // The state is a step count along the strip: in a bitmap 100 pixels wide each picture is 20
    // wide, so state 2 draws from x = 40.
    bitmap().draw(graphics, bounds, Point(bounds.getWidth() * m_state, 0));
}

void ButtonGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitButton(this);
}

MultimediaGlyph::MultimediaGlyph(const std::string& mediaName) : m_mediaName(mediaName) {
    setSize(595, 273);
}

MultimediaGlyph::~MultimediaGlyph() = default;

void MultimediaGlyph::paint(GraphicsMgmt::Graphics&) {}

void MultimediaGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitMultimedia(this);
}

} // namespace GlyphMgmt
