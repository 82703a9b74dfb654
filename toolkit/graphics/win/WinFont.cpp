/*
 * Creates GDI fonts from portable face names, styles and point sizes, and measures them on a
 * device context. The factory maps the face, fills a LOGFONTA and passes it to WinFontImp, which
 * keeps the description beside the GDI font made from it. Metrics need a WinGraphicsImp with a
 * device context, because GDI reports them for the font currently selected there.
 */
#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/mfc/CDC.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/win/WinFontFactory.h"
#include "toolkit/graphics/win/WinFontImp.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"

namespace GraphicsMgmtImp {

namespace {

// Vertical pixels per logical inch of the screen.
int screenPixelsPerInch() {
    // A null window gives the device context of the whole screen; it must be released after the
    // reading.
    HDC screen = GetWindowDC(nullptr);
    const int pixels = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return pixels;
}

} // namespace

WinFontImp::WinFontImp(const LOGFONTA& description) : m_description(description) {
    m_font.CreateFontIndirect(&m_description);
}

std::string WinFontImp::getFaceName() const {
    // The length is bounded by the array, so a name filling all LF_FACESIZE bytes is still read
    // within it.
    return std::string(m_description.lfFaceName, strnlen(m_description.lfFaceName, LF_FACESIZE));
}

void WinFontImp::getMetrics(const GraphicsMgmt::Graphics& graphics,
                            GraphicsMgmt::FontMetrics& metrics) const {
    const auto* surface = dynamic_cast<const WinGraphicsImp*>(graphics.getImpPtr().get());
    CDC* dc = surface != nullptr ? surface->getDC() : nullptr;
    // Without a Win32 device context the caller's metrics stay as they were.
    if (dc == nullptr)
        return;
    CFont* previous = dc->SelectObject(&m_font);
    TEXTMETRICA text{};
    if (dc->GetTextMetrics(&text)) {
        metrics.height = text.tmHeight;
        metrics.ascent = text.tmAscent;
        metrics.descent = text.tmDescent;
        metrics.internalLeading = text.tmInternalLeading;
        metrics.externalLeading = text.tmExternalLeading;
    }
    // A null previous font means the selection failed, so there is nothing to put back.
    if (previous != nullptr)
        dc->SelectObject(previous);
}

bool WinFontFactory::queryFace(std::string) {
    return false;
}

std::string WinFontFactory::mapFaceName(std::string face) {
    std::string upper = face;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The whole name must match, so "Courier New" passes through unchanged.
    if (upper == "COURIER")
        return "Courier New";
    if (upper == "TIMES ROMAN")
        return "Times New Roman";
    if (upper == "HELVETICA")
        return "Arial";
    return face;
}

GraphicsMgmt::FontImpPtr WinFontFactory::createFont(std::string face, char style, int size) {
    // Zeroed first, which also supplies the terminator after the copied face name. For the height,
    // size 12 at 96 pixels per inch gives MulDiv(12, 96, 72) = 16, stored as -16.
    LOGFONTA description{};
    const std::string mapped = mapFaceName(std::move(face));
    // Longer names are cut to leave room for the terminating zero.
    const size_t length = std::min(mapped.size(), sizeof description.lfFaceName - 1);
    std::memcpy(description.lfFaceName, mapped.data(), length);
    description.lfItalic = (style & GraphicsMgmt::Font::ITALIC) ? 1 : 0;
    description.lfWeight = (style & GraphicsMgmt::Font::BOLD) ? FW_BOLD : FW_NORMAL;
    // A negative height asks for a character height of that many pixels.
    description.lfHeight = -MulDiv(size, screenPixelsPerInch(), 72);
    return GraphicsMgmt::FontImpPtr(new WinFontImp(description));
}

} // namespace GraphicsMgmtImp
