// Draws the program's splash picture ("IDB_SPLASH") when the program is
// built, with the program's own drawing calls, and writes it as the bytes of
// a packed 24-bit bitmap for resources/Splash.cpp to compile in, as a bitmap
// resource is: starting the program then draws no picture and no text.
//
//   mavlet_splash_picture <output .inc file>

#include "platform/win32/gdi/Gdi.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace resources {

namespace {

constexpr int SplashWidth = 420;
constexpr int SplashHeight = 260;
// The light strip takes the six columns after the panel, 128 to 133, and the texts start at 154 or
// 158, clear of both.
constexpr int PanelWidth = 128;

constexpr COLORREF Cream = RGB(247, 244, 227);
constexpr COLORREF DarkGreen = RGB(74, 104, 9);
constexpr COLORREF LightGreen = RGB(143, 183, 61);
constexpr COLORREF Orange = RGB(255, 153, 0);
constexpr COLORREF SplashGrey = RGB(102, 102, 102);
constexpr COLORREF SplashWhite = RGB(255, 255, 255);
constexpr COLORREF Ink = RGB(51, 51, 51);

// FillRect leaves out the right and bottom edges, so areas that share a coordinate meet without
// overlapping: the panel ends at column 127 and the strip starts at 128.
void fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT area{left, top, right, bottom};
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

void text(HDC dc, int x, int y, const std::string& words, const char* face, int height, int weight,
          COLORREF colour) {
    // A negative height asks for the height of the characters themselves, not of the cell with its
    // internal leading.
    HFONT font = CreateFontA(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
    HGDIOBJ old = SelectObject(dc, font);
    SetTextColor(dc, colour);
    TextOutA(dc, x, y, words.c_str(), static_cast<int>(words.size()));
    // The font has to be out of the device context before it is deleted; the pens and brushes
    // below follow the same order.
    SelectObject(dc, old);
    DeleteObject(font);
}

// A return form with a tick over it, on the green panel.
void emblem(HDC dc) {
    HPEN outline = CreatePen(PS_SOLID, 2, Ink);
    HGDIOBJ oldPen = SelectObject(dc, outline);
    HBRUSH paper = CreateSolidBrush(SplashWhite);
    HGDIOBJ oldBrush = SelectObject(dc, paper);
    RoundRect(dc, 30, 60, 98, 150, 8, 8);
    SelectObject(dc, oldBrush);
    DeleteObject(paper);
    SelectObject(dc, oldPen);
    DeleteObject(outline);
    fill(dc, 38, 70, 90, 80, DarkGreen);
    // Six grey lines, at y = 90, 100 and so on to 140. The last one ends at 142, inside the form's
    // lower edge at 150.
    for (int y = 90; y < 142; y += 10)
        fill(dc, 40, y, 88, y + 3, RGB(196, 196, 196));
    // Drawn last so that it lies over the form; its long stroke runs to x = 104, past the form's
    // right edge at 98.
    HPEN tick = CreatePen(PS_SOLID, 9, Orange);
    oldPen = SelectObject(dc, tick);
    MoveToEx(dc, 52, 118, nullptr);
    LineTo(dc, 68, 136);
    LineTo(dc, 104, 96);
    SelectObject(dc, oldPen);
    DeleteObject(tick);
}

// Later calls paint over earlier ones, so the background comes first, then the panel and strip,
// then the emblem and texts, and the frame last.
void draw(HDC dc) {
    fill(dc, 0, 0, SplashWidth, SplashHeight, Cream);
    fill(dc, 0, 0, PanelWidth, SplashHeight, DarkGreen);
    fill(dc, PanelWidth, 0, PanelWidth + 6, SplashHeight, LightGreen);
    emblem(dc);
    // Without this each text would be drawn on a box of the background colour, white by default,
    // over the cream.
    SetBkMode(dc, TRANSPARENT);
    text(dc, PanelWidth + 26, 44, "Mavlet", "Times New Roman", 58, FW_BOLD, DarkGreen);
    text(dc, PanelWidth + 30, 110, "2006", "Arial", 40, FW_BOLD, Orange);
    text(dc, PanelWidth + 30, 164, "Federal and state income tax returns", "Arial", 14, FW_NORMAL,
         SplashGrey);
    text(dc, PanelWidth + 30, 184, "for the tax year 2006", "Arial", 14, FW_NORMAL, SplashGrey);
    text(dc, PanelWidth + 30, SplashHeight - 30, "Copyright (c) 2006. All rights reserved.", "Arial", 11,
         FW_NORMAL, SplashGrey);
    HPEN frame = CreatePen(PS_SOLID, 1, Ink);
    HGDIOBJ oldPen = SelectObject(dc, frame);
    // The null brush keeps Rectangle from filling the inside, which would wipe out the picture. It
    // is a stock object, so it is not deleted.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 0, 0, SplashWidth, SplashHeight);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(frame);
}

// Writes the low byte first whatever the byte order of the building machine: 420 (0x1A4) becomes
// A4 01 00 00. The vector must already reach at + 4, since nothing here grows it.
void putLe32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The picture as a packed DIB: the information header and 24-bit rows,
// bottom up; empty when it could not be drawn.
std::vector<std::uint8_t> splashPicture() {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(SplashWidth, SplashHeight, 1, 32, nullptr);
    // Both handles are asked for before either is checked, so the one that was made is freed when
    // the other failed.
    if (dc == nullptr || bitmap == nullptr) {
        if (bitmap != nullptr)
            DeleteObject(bitmap);
        if (dc != nullptr)
            DeleteDC(dc);
        return {};
    }
    HGDIOBJ old = SelectObject(dc, bitmap);
    draw(dc);
    // GetDIBits requires that the bitmap is not selected into a device context, so it is taken out
    // before its pixels are read.
    SelectObject(dc, old);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = SplashWidth;
    // A positive height asks for the rows bottom up, the order the packed bitmap needs, so the
    // rows can be copied below without turning the picture over.
    info.bmiHeader.biHeight = SplashHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(SplashWidth) * SplashHeight);
    const int rows = GetDIBits(dc, bitmap, 0, SplashHeight, pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(dc);
    if (rows != SplashHeight)
        return {};

    constexpr std::size_t HeaderSize = 40;
    // Bitmap rows are padded to a multiple of four bytes. 420 pixels take 1260 bytes, which
    // already is one, but another width could need the padding.
    const std::size_t stride = (SplashWidth * 3 + 3) / 4 * 4;
    // Zeroes stand for the header fields not written below, among them the compression (BI_RGB is
    // 0), and for row padding. The whole is 40 + 1260 * 260 = 327640 bytes.
    std::vector<std::uint8_t> packed(HeaderSize + stride * SplashHeight, 0);
    putLe32(packed, 0, HeaderSize);
    putLe32(packed, 4, SplashWidth);
    putLe32(packed, 8, SplashHeight);
    // Planes and bit count are 16-bit fields; both values fit the low byte and the high byte stays
    // zero.
    packed[12] = 1;  // planes
    packed[14] = 24; // bits a pixel
    putLe32(packed, 20, static_cast<std::uint32_t>(stride * SplashHeight));
    for (int row = 0; row < SplashHeight; ++row)
        for (int x = 0; x < SplashWidth; ++x) {
            // A pixel arrives as 0x00RRGGBB, the reverse of a COLORREF. DarkGreen comes as
            // 0x004A6809 and is stored as 09 68 4A.
            const std::uint32_t pixel = pixels[static_cast<std::size_t>(row) * SplashWidth + x];
            std::uint8_t* out = &packed[HeaderSize + stride * row + 3 * x];
            out[0] = static_cast<std::uint8_t>(pixel);       // blue
            out[1] = static_cast<std::uint8_t>(pixel >> 8);  // green
            out[2] = static_cast<std::uint8_t>(pixel >> 16); // red
        }
    return packed;
}

} // namespace

} // namespace resources

// Returns 2 for a wrong call and 1 when drawing or writing failed, so that a build step can stop
// on it.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mavlet_splash_picture <output .inc file>\n");
        return 2;
    }
    const std::vector<std::uint8_t> picture = resources::splashPicture();
    if (picture.empty()) {
        std::fprintf(stderr, "mavlet_splash_picture: the picture could not be drawn\n");
        return 1;
    }
    std::ofstream out(argv[1], std::ios::trunc);
    out << "// Made by mavlet_splash_picture (resources/generate/SplashPicture.cpp) as the program is "
           "built.\n";
    // One value, such as "0x4a,", takes five characters and the closing zero, which fits the
    // eight.
    char hex[8];
    for (std::size_t i = 0; i < picture.size(); ++i) {
        std::snprintf(hex, sizeof hex, "0x%02x,", picture[i]);
        // Breaks the line after every 24 values, which is eight pixels once past the header.
        out << hex << ((i + 1) % 24 == 0 ? "\n" : "");
    }
    out << "\n";
    // Closing flushes what is still buffered, so the stream's state tested next also covers a
    // failure in the last write, as well as a file that could not be opened.
    out.close();
    return out ? 0 : 1;
}
