/*
 * Forwards painting calls from the handle to its surface and supplies the surface's default
 * operations. The handle keeps nothing but the pointer, so colours and fonts set through one copy
 * also apply to drawing through another copy on the same surface. An operation that a back-end
 * leaves at its throwing default reaches the painter as std::domain_error, because the forwarders
 * catch nothing. drawBorder is the one operation built here from several others.
 */
#include "toolkit/graphics/Graphics.h"

#include <stdexcept>

#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPalette.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/Polygon.h"
#include "toolkit/graphics/TextFormat.h"

namespace GraphicsMgmt {

namespace {

// Being noreturn lets the defaults that answer a Color or bool end in this call without a return
// statement.
[[noreturn]] void unimplemented() {
    throw std::domain_error("unimplemented");
}

} // namespace

void GraphicsImp::drawString(int, int, const char*, int) {
    unimplemented();
}
// The overload with a width is pure, so a surface may implement that one alone; a call without a
// width then ends here.
void GraphicsImp::drawLine(int, int, int, int) {
    unimplemented();
}
void GraphicsImp::drawRect(int, int, int, int) {
    unimplemented();
}
void GraphicsImp::fillRect(int, int, int, int) {
    unimplemented();
}
void GraphicsImp::drawRoundRect(int, int, int, int, int, int) {
    unimplemented();
}
void GraphicsImp::setFont(const FontImpPtr&) {
    unimplemented();
}
// Does nothing instead of throwing, so callers can set a palette on a surface that has no use for
// one.
void GraphicsImp::setPalette(ColorPalette) {}
void GraphicsImp::setTextColor(Color) {
    unimplemented();
}
Color GraphicsImp::getTextColor() {
    unimplemented();
}
void GraphicsImp::setTransparent(bool) {
    unimplemented();
}
bool GraphicsImp::isTransparent() {
    unimplemented();
}
void GraphicsImp::setBackgroundColor(Color) {
    unimplemented();
}
Color GraphicsImp::getBackgroundColor() {
    unimplemented();
}
void GraphicsImp::setPenColor(Color) {
    unimplemented();
}
Color GraphicsImp::getPenColor() {
    unimplemented();
}
void GraphicsImp::setFillColor(Color) {
    unimplemented();
}
Color GraphicsImp::getFillColor() {
    unimplemented();
}

void Graphics::drawString(int x, int y, const char* text, int length) {
    m_imp->drawString(x, y, text, length);
}

// The length passed on is the byte count without the terminating null.
void Graphics::drawString(int x, int y, const std::string& text) {
    m_imp->drawString(x, y, text.c_str(), static_cast<int>(text.size()));
}

void Graphics::drawText(const Rect& rect, const std::string& text, const TextFormat& format) {
    m_imp->drawText(rect, text.c_str(), static_cast<int>(text.size()), format);
}

Size Graphics::getTextExtent(const std::string& text) {
    return m_imp->getTextExtent(text);
}

void Graphics::drawLine(int x1, int y1, int x2, int y2) {
    m_imp->drawLine(x1, y1, x2, y2);
}

void Graphics::drawLine(int x1, int y1, int x2, int y2, int width) {
    m_imp->drawLine(x1, y1, x2, y2, width);
}

void Graphics::drawRect(int x1, int y1, int x2, int y2) {
    m_imp->drawRect(x1, y1, x2, y2);
}

void Graphics::drawRect(const Rect& rect) {
    m_imp->drawRect(rect.left, rect.top, rect.right, rect.bottom);
}

void Graphics::fillRect(int x1, int y1, int x2, int y2) {
    m_imp->fillRect(x1, y1, x2, y2);
}

void Graphics::drawPolygon(const Polygon& polygon) {
    m_imp->drawPolygon(polygon);
}

void Graphics::drawOval(int x1, int y1, int x2, int y2) {
    m_imp->drawOval(x1, y1, x2, y2);
}

void Graphics::drawPie(const Rect& rect, const Point& start, const Point& end) {
    m_imp->drawPie(rect, start, end);
}

// The rectangle comes first because it needs the caller's pen, which the next steps replace. Right
// and bottom are used as they stand, not reduced by one: for (2, 3, 10, 8) the shadow lines run
// from (2, 3) to (2, 8) and to (10, 3), and the light lines run from (2, 8) and (10, 3) to (10,
// 8).
void Graphics::drawBorder(const Rect& rect) {
    drawRect(rect);
    setPenColor(Color(ColorId_3D_Shadow));
    drawLine(rect.left, rect.top, rect.left, rect.bottom);
    drawLine(rect.left, rect.top, rect.right, rect.top);
    setPenColor(Color(ColorId_3D_Light));
    drawLine(rect.left, rect.bottom, rect.right, rect.bottom);
    drawLine(rect.right, rect.top, rect.right, rect.bottom);
}

// Hands over the counted body, as surfaces know nothing of the Font handle.
void Graphics::setFont(const Font& font) {
    m_imp->setFont(font.getImpPtr());
}

// The surface takes its palette by value, so the caller's object is copied on the way.
void Graphics::setPalette(const ColorPalette& palette) {
    m_imp->setPalette(palette);
}

void Graphics::setTextColor(const Color& color) {
    m_imp->setTextColor(color);
}

Color Graphics::getTextColor() {
    return m_imp->getTextColor();
}

void Graphics::setBackgroundColor(const Color& color) {
    m_imp->setBackgroundColor(color);
}

void Graphics::setPenColor(const Color& color) {
    m_imp->setPenColor(color);
}

Color Graphics::getPenColor() {
    return m_imp->getPenColor();
}

void Graphics::setFillColor(const Color& color) {
    m_imp->setFillColor(color);
}

Color Graphics::getFillColor() {
    return m_imp->getFillColor();
}

bool Graphics::isRectVisible(const Rect& rect) {
    return m_imp->isRectVisible(rect);
}

} // namespace GraphicsMgmt
