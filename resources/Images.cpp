// The program's cursor and icons, drawn once into images of their own.
//
// The topic-status icons and the arrow are 32 x 32 images whose mark fills
// the top-left 13 x 13 pixels: the topic list draws them at a row's text
// indent, and the rest of the image is transparent.

#include "platform/win32/kernel/Resources.h"
#include "platform/win32/user/UserHooks.h"
#include "resources/ResourceIds.h"

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

namespace resources {

namespace {

constexpr std::uint32_t Clear = 0x00000000;
constexpr std::uint32_t Black = 0xFF000000;
constexpr std::uint32_t White = 0xFFFFFFFF;
constexpr std::uint32_t Grey = 0xFFC0C0C0;
constexpr std::uint32_t DarkGrey = 0xFF808080;
constexpr std::uint32_t Green = 0xFF00A000;
constexpr std::uint32_t PaleGreen = 0xFFC0FFC0;
constexpr std::uint32_t Navy = 0xFF000080;

struct Canvas {
    Canvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w * h), Clear) {}

    void set(int x, int y, std::uint32_t c) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[static_cast<size_t>(y * width + x)] = c;
    }
    void fill(int x, int y, int w, int h, std::uint32_t c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                set(i, j, c);
    }
    void frame(int x, int y, int w, int h, std::uint32_t c) {
        for (int i = x; i < x + w; ++i) {
            set(i, y, c);
            set(i, y + h - 1, c);
        }
        for (int j = y; j < y + h; ++j) {
            set(x, j, c);
            set(x + w - 1, j, c);
        }
    }

    int width;
    int height;
    std::vector<std::uint32_t> pixels;
};

// Images and icon records live as long as the program: the resource table
// keeps pointers to them.
std::deque<Canvas>& canvases() {
    static std::deque<Canvas> all;
    return all;
}

Canvas& newCanvas(int w, int h) {
    return canvases().emplace_back(w, h);
}

Canvas& statusBox(std::uint32_t fill) {
    Canvas& c = newCanvas(32, 32);
    c.fill(0, 0, 13, 13, fill);
    c.frame(0, 0, 13, 13, DarkGrey);
    return c;
}

Canvas& tickBox() {
    Canvas& c = statusBox(White);
    // A tick from the lower left up to the upper right.
    for (int i = 0; i < 3; ++i) {
        c.set(3 + i, 6 + i, Black);
        c.set(3 + i, 7 + i, Black);
    }
    for (int i = 0; i < 5; ++i) {
        c.set(6 + i, 7 - i, Black);
        c.set(6 + i, 8 - i, Black);
    }
    return c;
}

Canvas& arrow() {
    Canvas& c = newCanvas(32, 32);
    c.fill(0, 5, 7, 3, Navy);
    for (int i = 0; i < 6; ++i)
        for (int j = -(5 - i); j <= 5 - i; ++j)
            c.set(7 + i, 6 + j, Navy);
    return c;
}

Canvas& applicationIcon(int size) {
    Canvas& c = newCanvas(size, size);
    const int margin = size / 8;
    c.fill(margin, 0, size - 2 * margin, size, White);
    c.frame(margin, 0, size - 2 * margin, size, Black);
    c.fill(margin + 1, 1, size - 2 * margin - 2, size / 4, Navy);
    for (int y = size / 4 + 3; y < size - 2; y += 3)
        c.fill(margin + 3, y, size - 2 * margin - 6, 1, DarkGrey);
    return c;
}

// A small printer: Forms Central marks the forms that print with the return.
Canvas& miniPrinter() {
    Canvas& c = newCanvas(16, 16);
    c.fill(4, 1, 8, 5, White);
    c.frame(4, 1, 8, 5, Black);
    c.fill(1, 6, 14, 6, Grey);
    c.frame(1, 6, 14, 6, Black);
    c.fill(12, 8, 1, 1, Green);
    c.fill(4, 10, 8, 5, White);
    c.frame(4, 10, 8, 5, Black);
    c.fill(6, 12, 4, 1, DarkGrey);
    return c;
}

Canvas& handCursor() {
    Canvas& c = newCanvas(32, 32);
    // A hand pointing up with its index finger; the hot spot is the fingertip.
    c.fill(5, 0, 4, 11, White);
    c.frame(5, 0, 4, 11, Black);
    for (int k = 0; k < 3; ++k) {
        c.fill(8 + 3 * k, 6, 4, 6, White);
        c.frame(8 + 3 * k, 6, 4, 6, Black);
    }
    c.fill(3, 10, 15, 10, White);
    c.frame(3, 10, 15, 10, Black);
    c.fill(6, 6, 2, 5, White);
    return c;
}

void registerIcon(LPCSTR name, std::vector<Canvas*> images) {
    static std::map<LPCSTR, std::vector<win32::user::IconImage>> imageLists;
    auto& list = imageLists[name];
    list.clear();
    for (Canvas* image : images)
        list.push_back({image->width, image->height, image->pixels.data()});
    win32::user::IconResource record{list.data(), static_cast<int>(list.size())};
    win32::registerResource(nullptr, RT_GROUP_ICON, name, &record, sizeof record);
}

void registerIcon(unsigned id, std::vector<Canvas*> images) {
    registerIcon(MAKEINTRESOURCE(id), std::move(images));
}

} // namespace

void registerImages() {
    static bool drawn = false;
    static Canvas* app32;
    static Canvas* app16;
    static Canvas* boxes[6];
    static Canvas* hand;
    static Canvas* printer;
    if (!drawn) {
        drawn = true;
        app32 = &applicationIcon(32);
        app16 = &applicationIcon(16);
        boxes[0] = &tickBox();
        boxes[1] = &statusBox(White);
        boxes[2] = &statusBox(Grey);
        boxes[3] = &statusBox(PaleGreen);
        boxes[4] = &statusBox(Green);
        boxes[5] = &arrow();
        hand = &handCursor();
        printer = &miniPrinter();
    }
    registerIcon(IconApplication, {app32, app16});
    registerIcon(IconTickBox, {boxes[0]});
    registerIcon(IconWhiteBox, {boxes[1]});
    registerIcon(IconGreyBox, {boxes[2]});
    registerIcon(IconPaleGreenBox, {boxes[3]});
    registerIcon(IconGreenBox, {boxes[4]});
    registerIcon(IconArrow, {boxes[5]});
    registerIcon("MINI_PRINTER", {printer});

    win32::user::CursorResource cursor{6, 0, hand->width, hand->height, hand->pixels.data()};
    win32::registerResource(nullptr, RT_GROUP_CURSOR, HandCursor, &cursor, sizeof cursor);
}

} // namespace resources
