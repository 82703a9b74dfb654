// Fonts made ready on the font thread while the program starts are the
// fonts the program would have found by itself, and the font configuration
// it reads is the one fontconfig reads by itself. The suite runs in a
// process of its own that has used no font before: the same fonts are
// measured in a child without the thread, then with it, in children started
// the way the program starts the thread and lastly here.

#include "platform/win32/gdi/FontEngine.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The fonts a start uses; the cases below also give the first two to the
// thread to measure, as the program gives it the interview pages' fonts.
const std::vector<win32::gdi::FontToMeasure> StartFonts = {{"Arial", -12, FW_BOLD},
                                                           {"Times New Roman", -16, FW_NORMAL},
                                                           {"MS Sans Serif", -11, FW_NORMAL},
                                                           {"Courier New", -13, FW_NORMAL}};
const std::vector<win32::gdi::FontToMeasure> MeasuredFonts(StartFonts.begin(), StartFonts.begin() + 2);

// The families and metrics of the fonts a start uses, with the advance of
// every printable character, and the advance of a caption's text in
// cairo's own face, as one text.
std::string measured() {
    std::ostringstream out;
    for (const win32::gdi::FontToMeasure& asked : StartFonts) {
        LOGFONTA log{};
        log.lfHeight = asked.deviceHeight;
        log.lfWeight = asked.weight;
        std::strncpy(log.lfFaceName, asked.face, LF_FACESIZE - 1);
        const win32::gdi::RealizedFont& font = win32::gdi::realizeFont(log, asked.deviceHeight, asked.dpi);
        out << asked.face << ": " << font.family << ' ' << font.ascent << ' ' << font.descent << ' '
            << font.aveCharWidth << ' ' << font.maxCharWidth << ' ' << font.glyph['W'] << " advances";
        for (int c = ' '; c < 127; ++c)
            out << ' ' << font.advance(static_cast<unsigned char>(c));
        out << '\n';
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

// What `work` answers when run in a child process of its own, which ends
// with it; nothing when the child failed or did not end within a minute.
std::optional<std::string> inAChild(const std::function<std::string()>& work) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return std::nullopt;
    std::fflush(nullptr); // the child ends with exit, which would print the parent's output again
    const pid_t child = fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        close(pipeEnds[0]);
        alarm(60); // a child that hangs as it ends dies of it, and the test says so
        const std::string text = work();
        const bool written =
            write(pipeEnds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        close(pipeEnds[1]);
        // Ends as the program does, with its statics destroyed.
        std::exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string text;
    char piece[512];
    for (ssize_t got; (got = read(pipeEnds[0], piece, sizeof piece)) > 0;)
        text.append(piece, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return text;
}

const std::vector<win32::gdi::CairoFace> FrameFaces = {{"Liberation Sans", true, 11},
                                                       {"Liberation Sans", false, 11}};

// The program starts the thread before its entry, and names the faces as it
// enters; a program that never names them, asks for a font first or ends
// first, still finds the same fonts and ends.
TEST(FontThread, StartedBeforeTheFacesAreNamedFindsTheSameFontsAndEnds) {
    const std::optional<std::string> alone = inAChild(measured);
    ASSERT_TRUE(alone.has_value());

    struct Case {
        const char* name;
        std::function<std::string()> start;
    };
    const Case cases[] = {
        {"faces named, then a font asked for",
         [] {
             win32::gdi::startFontThread();
             win32::gdi::prepareFonts(FrameFaces);
             return measured();
         }},
        {"faces and fonts named, then the fonts asked for at once",
         [] {
             win32::gdi::startFontThread();
             win32::gdi::prepareFonts(FrameFaces, MeasuredFonts);
             return measured();
         }},
        {"a font asked for, faces never named",
         [] {
             win32::gdi::startFontThread();
             return measured();
         }},
        {"a font asked for, then the faces named",
         [] {
             win32::gdi::startFontThread();
             std::string text = measured();
             win32::gdi::prepareFonts(FrameFaces);
             return text;
         }},
        {"ended before anything was asked",
         [&alone] {
             win32::gdi::startFontThread();
             return *alone;
         }},
        {"ended while the thread measures",
         [&alone] {
             win32::gdi::startFontThread();
             win32::gdi::prepareFonts(FrameFaces, MeasuredFonts);
             return *alone;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> found = inAChild(c.start);
        ASSERT_TRUE(found.has_value()) << "the child failed or hung";
        EXPECT_EQ(*found, *alone);
    }
}

// The files fontconfig has read its rules from, in its order, then what a
// few names match and the rules make of each, as one text. The first line
// counts the files it has only looked at for their descriptions.
std::string fontConfiguration() {
    std::ostringstream out;
    int onlyAvailable = 0;
    FcConfig* config = FcConfigGetCurrent();
    FcConfigFileInfoIter file;
    FcConfigFileInfoIterInit(config, &file);
    do {
        FcChar8* name = nullptr;
        FcChar8* description = nullptr;
        FcBool enabled = FcFalse;
        if (FcConfigFileInfoIterGet(config, &file, &name, &description, &enabled)) {
            if (enabled)
                out << "rules: " << name << '\n';
            else
                ++onlyAvailable;
            FcStrFree(name);
            FcStrFree(description);
        }
    } while (FcConfigFileInfoIterNext(config, &file));
    for (const char* family :
         {"Arial", "Times New Roman", "Courier New", "Verdana", "Helvetica", "sans-serif", "serif",
          "monospace", "Liberation Sans", "DejaVu Sans", "No Such Face"}) {
        for (const int weight : {FC_WEIGHT_REGULAR, FC_WEIGHT_BOLD}) {
            FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
            FcPatternAddInteger(pattern, FC_WEIGHT, weight);
            FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result = FcResultNoMatch;
            FcPattern* match = FcFontMatch(nullptr, pattern, &result);
            FcChar8* asked = FcNameUnparse(pattern);
            FcChar8* found = match ? FcNameUnparse(match) : nullptr;
            out << family << ' ' << weight << "\n  asked " << asked << "\n  found "
                << (found ? reinterpret_cast<const char*>(found) : "nothing") << '\n';
            FcStrFree(asked);
            if (found)
                FcStrFree(found);
            if (match)
                FcPatternDestroy(match);
            FcPatternDestroy(pattern);
        }
    }
    return "only available: " + std::to_string(onlyAvailable) + "\n" + out.str();
}

// The library reads the configuration without fontconfig's second pass over
// the rule files that are only available; the rules it loads, and so every
// match, are fontconfig's own.
TEST(FontThread, ReadsTheFontConfigurationFontconfigReads) {
    const std::optional<std::string> ownReading = inAChild([] {
        FcInit();
        return fontConfiguration();
    });
    ASSERT_TRUE(ownReading.has_value());
    const std::optional<std::string> libraryReading = inAChild([] {
        win32::gdi::fontsReady();
        return fontConfiguration();
    });
    ASSERT_TRUE(libraryReading.has_value());
    // The second pass is what lists files as only available.
    const auto firstLineEnd = [](const std::string& text) { return text.find('\n') + 1; };
    EXPECT_EQ(libraryReading->substr(0, firstLineEnd(*libraryReading)), "only available: 0\n");
    EXPECT_NE(ownReading->find("rules: "), std::string::npos) << *ownReading;
    // The texts are long: the first line that differs says enough.
    std::istringstream library(libraryReading->substr(firstLineEnd(*libraryReading)));
    std::istringstream own(ownReading->substr(firstLineEnd(*ownReading)));
    std::string libraryLine, ownLine;
    for (int line = 2; std::getline(own, ownLine); ++line) {
        ASSERT_TRUE(std::getline(library, libraryLine)) << "line " << line << " missing: " << ownLine;
        ASSERT_EQ(libraryLine, ownLine) << "line " << line;
    }
    EXPECT_FALSE(std::getline(library, libraryLine)) << "an extra line: " << libraryLine;
}

// A configuration the library cannot read as fontconfig does is left to
// fontconfig itself: a missing file gives fontconfig's fallback, and one
// without a cache folder gets fontconfig's default folders.
TEST(FontThread, AConfigurationItCannotReadIsLeftToFontconfig) {
    char folder[] = "/tmp/font-configuration-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string withoutCache = std::string(folder) + "/fonts.conf";
    if (FILE* file = std::fopen(withoutCache.c_str(), "w")) {
        std::fputs("<?xml version=\"1.0\"?>\n<fontconfig><dir>/usr/share/fonts</dir></fontconfig>\n", file);
        std::fclose(file);
    }
    for (const std::string& configuration : {std::string(folder) + "/missing.conf", withoutCache}) {
        SCOPED_TRACE(configuration);
        const std::optional<std::string> ownReading = inAChild([&configuration] {
            setenv("FONTCONFIG_FILE", configuration.c_str(), 1);
            FcInit();
            return fontConfiguration();
        });
        const std::optional<std::string> libraryReading = inAChild([&configuration] {
            setenv("FONTCONFIG_FILE", configuration.c_str(), 1);
            win32::gdi::fontsReady();
            return fontConfiguration();
        });
        ASSERT_TRUE(ownReading.has_value());
        ASSERT_TRUE(libraryReading.has_value()) << "the child failed or hung";
        EXPECT_EQ(*libraryReading, *ownReading);
        EXPECT_NE(ownReading->find("found Liberation Sans"), std::string::npos) << *ownReading;
    }
    std::remove(withoutCache.c_str());
    rmdir(folder);
}

TEST(FontThread, FindsTheFontsTheProgramWouldFindItself) {
    const std::optional<std::string> alone = inAChild(measured);
    ASSERT_TRUE(alone.has_value());

    win32::gdi::prepareFonts(FrameFaces, MeasuredFonts);
    EXPECT_EQ(measured(), *alone);
    EXPECT_NE(alone->find("MS Sans Serif: Liberation Sans"), std::string::npos) << *alone;
}

} // namespace
