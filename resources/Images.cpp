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

// The topic navigator's: a signpost, a pole with two boards pointing apart.
Canvas& signpost(int size) {
    Canvas& c = newCanvas(size, size);
    const int unit = size / 16;
    c.fill(7 * unit, 2 * unit, 2 * unit, 14 * unit, DarkGrey);
    c.fill(3 * unit, 3 * unit, 10 * unit, 3 * unit, Navy);
    c.fill(3 * unit, 8 * unit, 10 * unit, 3 * unit, Green);
    for (int i = 0; i < 2 * unit; ++i) {
        // The upper board points right, the lower one left.
        c.fill(13 * unit + i, 3 * unit + i, 1, 3 * unit - 2 * i, Navy);
        c.fill(3 * unit - 1 - i, 8 * unit + i, 1, 3 * unit - 2 * i, Green);
    }
    c.fill(4 * unit, 4 * unit + unit / 2, 8 * unit, unit > 1 ? unit / 2 : 1, White);
    c.fill(4 * unit, 9 * unit + unit / 2, 8 * unit, unit > 1 ? unit / 2 : 1, White);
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

constexpr std::uint32_t Red = 0xFFD00000;
constexpr std::uint32_t Yellow = 0xFFF0D040;
constexpr std::uint32_t Blue = 0xFF3060C0;

// The dialogs' 32 x 32 icons.

// A diskette: the name dialog when a return is saved.
Canvas& diskette() {
    Canvas& c = newCanvas(32, 32);
    c.fill(3, 3, 26, 26, Navy);
    c.fill(8, 3, 16, 9, Grey);
    c.fill(18, 5, 3, 5, Navy);
    c.fill(7, 17, 18, 12, White);
    for (int y = 20; y < 28; y += 3)
        c.fill(9, y, 14, 1, DarkGrey);
    c.frame(3, 3, 26, 26, Black);
    return c;
}

// An open folder: the name dialog when a return is opened.
Canvas& openFolder() {
    Canvas& c = newCanvas(32, 32);
    c.fill(2, 7, 10, 3, Yellow);
    c.fill(2, 9, 24, 18, Yellow);
    c.frame(2, 9, 24, 18, Black);
    for (int y = 14; y < 27; ++y) // the front flap, leaning back
        c.fill(4 + (27 - y) / 2, y, 24, 1, 0xFFF8E890);
    c.frame(2, 7, 10, 3, Black);
    return c;
}

// A pencil lying from the lower left to the upper right.
Canvas& pencil() {
    Canvas& c = newCanvas(32, 32);
    for (int i = 0; i < 20; ++i)
        for (int w = -2; w <= 2; ++w)
            c.set(8 + i + w, 23 - i + w, w == -2 || w == 2 ? Black : Yellow);
    for (int i = 0; i < 4; ++i)
        for (int w = -2 + i / 2; w <= 2 - i / 2; ++w)
            c.set(7 - i + w, 24 + i + w, i < 3 ? 0xFFE0C090 : Black);
    c.fill(26, 3, 3, 3, Red);
    return c;
}

// Two sheets with an arrow from the one behind to the one in front: an
// entry carried from another form.
Canvas& carriedEntry() {
    Canvas& c = newCanvas(32, 32);
    c.fill(2, 2, 16, 20, White);
    c.frame(2, 2, 16, 20, Black);
    c.fill(14, 10, 16, 20, White);
    c.frame(14, 10, 16, 20, Black);
    for (int y = 6; y < 20; y += 3)
        c.fill(4, y, 9, 1, DarkGrey);
    for (int y = 20; y < 28; y += 3)
        c.fill(17, y, 10, 1, DarkGrey);
    c.fill(7, 14, 2, 8, Blue); // down, then right into the front sheet
    c.fill(7, 21, 14, 2, Blue);
    for (int i = 0; i < 4; ++i)
        c.fill(21 + i, 18 + i, 1, 8 - 2 * i, Blue);
    return c;
}

// A pocket calculator.
Canvas& calculator() {
    Canvas& c = newCanvas(32, 32);
    c.fill(6, 2, 20, 28, DarkGrey);
    c.frame(6, 2, 20, 28, Black);
    c.fill(9, 5, 14, 6, PaleGreen);
    c.frame(9, 5, 14, 6, Black);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) {
            c.fill(9 + col * 5, 14 + row * 4, 4, 3, White);
            c.frame(9 + col * 5, 14 + row * 4, 4, 3, Black);
        }
    return c;
}

// A question mark in a speech bubble.
Canvas& questionBubble() {
    Canvas& c = newCanvas(32, 32);
    c.fill(2, 2, 28, 20, White);
    c.frame(2, 2, 28, 20, Black);
    for (int i = 0; i < 6; ++i) { // the bubble's tail
        c.fill(7, 22 + i, 6 - i, 1, White);
        c.set(6, 22 + i, Black);
        c.set(13 - i, 22 + i, Black);
    }
    c.fill(12, 5, 8, 2, Navy);  // the hook
    c.fill(19, 6, 2, 5, Navy);
    c.fill(15, 11, 5, 2, Navy);
    c.fill(15, 12, 2, 4, Navy); // the stem
    c.fill(15, 17, 2, 2, Navy); // the dot
    c.fill(11, 6, 2, 2, Navy);
    return c;
}

// A red disc with a white cross: errors found in the return.
Canvas& errorsFound() {
    Canvas& c = newCanvas(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int dx = 2 * x - 31, dy = 2 * y - 31;
            if (dx * dx + dy * dy <= 29 * 29)
                c.set(x, y, dx * dx + dy * dy >= 26 * 26 ? Black : Red);
        }
    for (int i = 9; i < 23; ++i)
        for (int w = 0; w < 3; ++w) {
            c.set(i + w - 1, i, White);
            c.set(31 - i - w + 1, i, White);
        }
    return c;
}

// A cardboard box full of papers: the shoebox of tax documents.
Canvas& shoebox() {
    Canvas& c = newCanvas(32, 32);
    constexpr std::uint32_t Cardboard = 0xFFB07840;
    constexpr std::uint32_t Lid = 0xFF8A5A2C;
    c.fill(6, 4, 12, 14, White); // papers standing in the box
    c.frame(6, 4, 12, 14, Black);
    c.fill(14, 7, 12, 11, 0xFFFFF8D0);
    c.frame(14, 7, 12, 11, Black);
    for (int y = 7; y < 15; y += 3)
        c.fill(8, y, 6, 1, DarkGrey);
    c.fill(2, 14, 28, 15, Cardboard);
    c.frame(2, 14, 28, 15, Black);
    c.fill(2, 14, 28, 3, Lid); // the rim
    c.frame(2, 14, 28, 3, Black);
    c.fill(12, 21, 8, 3, Lid); // the hand hole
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
    static Canvas* dialogIcons[7];
    static Canvas* shoeboxIcon;
    static Canvas* navigator32;
    static Canvas* navigator16;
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
        dialogIcons[0] = &diskette();
        dialogIcons[1] = &openFolder();
        dialogIcons[2] = &pencil();
        dialogIcons[3] = &carriedEntry();
        dialogIcons[4] = &calculator();
        dialogIcons[5] = &questionBubble();
        dialogIcons[6] = &errorsFound();
        shoeboxIcon = &shoebox();
        navigator32 = &signpost(32);
        navigator16 = &signpost(16);
    }
    registerIcon(IconApplication, {app32, app16});
    registerIcon(IconTickBox, {boxes[0]});
    registerIcon(IconWhiteBox, {boxes[1]});
    registerIcon(IconGreyBox, {boxes[2]});
    registerIcon(IconPaleGreenBox, {boxes[3]});
    registerIcon(IconGreenBox, {boxes[4]});
    registerIcon(IconArrow, {boxes[5]});
    registerIcon(IconTopicNavigator, {navigator32, navigator16});
    registerIcon("MINI_PRINTER", {printer});
    registerIcon(IconSaveName, {dialogIcons[0]});
    registerIcon(IconOpenName, {dialogIcons[1]});
    registerIcon(IconPencil, {dialogIcons[2]});
    registerIcon(IconCarriedEntry, {dialogIcons[3]});
    registerIcon(IconCalculator, {dialogIcons[4]});
    registerIcon(IconQuestion, {dialogIcons[5]});
    registerIcon(IconErrors, {dialogIcons[6]});
    registerIcon(IconShoebox, {shoeboxIcon});

    win32::user::CursorResource cursor{6, 0, hand->width, hand->height, hand->pixels.data()};
    win32::registerResource(nullptr, RT_GROUP_CURSOR, HandCursor, &cursor, sizeof cursor);
}

} // namespace resources
