#pragma once

#include <cstdint>
#include <string>

namespace importtest {

// The bytes of a 24-bit Windows bitmap file of that size, all of one colour
// (0xRRGGBB; black unless one is given).
inline std::string bitmapFile(int width, int height, std::uint32_t colour = 0) {
    const int row = (width * 3 + 3) / 4 * 4;
    const int size = 54 + row * height;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    auto put = [&](int at, std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            bytes[static_cast<std::size_t>(at + i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, static_cast<std::uint32_t>(size), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    put(22, static_cast<std::uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    // A pixel is stored blue first, which is the colour's low byte.
    if (colour != 0)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                put(54 + y * row + 3 * x, colour, 3);
    return bytes;
}

} // namespace importtest
