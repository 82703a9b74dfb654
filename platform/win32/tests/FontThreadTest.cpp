// Fonts made ready on the font thread while the program starts are the
// fonts the program would have found by itself. The suite runs in a process
// of its own that has used no font before: the same fonts are measured in a
// child without the thread, then here with it.

#include "platform/win32/gdi/FontEngine.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <sstream>
#include <string>

namespace {

// The families and metrics of the fonts a start uses, and the advance of a
// caption's text in cairo's own face, as one text.
std::string measured() {
    std::ostringstream out;
    struct Asked {
        const char* face;
        LONG height;
        LONG weight;
    };
    for (const Asked& asked :
         {Asked{"MS Sans Serif", -11, FW_NORMAL}, Asked{"Arial", -12, FW_BOLD},
          Asked{"Times New Roman", -16, FW_NORMAL}, Asked{"Courier New", -13, FW_NORMAL}}) {
        LOGFONTA log{};
        log.lfHeight = asked.height;
        log.lfWeight = asked.weight;
        std::strncpy(log.lfFaceName, asked.face, LF_FACESIZE - 1);
        const win32::gdi::RealizedFont& font = win32::gdi::realizeFont(log, asked.height, 96);
        out << asked.face << ": " << font.family << ' ' << font.ascent << ' ' << font.descent << ' '
            << font.aveCharWidth << ' ' << font.maxCharWidth << ' ' << font.glyph['W'] << ' '
            << font.advance('W') << ' ' << font.advance('i') << '\n';
    }
    win32::gdi::fontsReady();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 20);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 11);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, "Untitled - Mavlet 2006", &extents);
    out << "caption: " << extents.x_advance << ' ' << extents.height << '\n';
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return out.str();
}

TEST(FontThread, FindsTheFontsTheProgramWouldFindItself) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        const std::string text = measured();
        const bool written =
            write(pipeEnds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string alone;
    char piece[512];
    for (ssize_t got; (got = read(pipeEnds[0], piece, sizeof piece)) > 0;)
        alone.append(piece, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    win32::gdi::prepareFonts({{"Liberation Sans", true, 11}, {"Liberation Sans", false, 11}});
    EXPECT_EQ(measured(), alone);
    EXPECT_NE(alone.find("MS Sans Serif: Liberation Sans"), std::string::npos) << alone;
}

} // namespace
