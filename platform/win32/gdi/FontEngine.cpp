#include "platform/win32/gdi/FontEngine.h"

#include "platform/win32/kernel/HelperThreads.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

// fontconfig keeps its configuration until FcFini, which is never called
// because cairo may still hold fonts at exit; tell the leak checker so. A
// program with a list of its own gives that list instead (it must name
// fontconfig too when it draws text).
#if defined(__SANITIZE_ADDRESS__)
#define MAVLET_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MAVLET_LEAK_CHECKER 1
#endif
#endif
#ifdef MAVLET_LEAK_CHECKER
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif

namespace win32::gdi {

namespace {

bool equalsNoCase(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b))
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        const auto fold = [](unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; };
        if (fold(x) != fold(y))
            return false;
    }
    return true;
}

// The symbol codes of the WingDings face that the installation's pages use,
// with the Unicode characters that look like them. Codes not listed draw "?".
struct SymbolCode {
    unsigned char code;
    std::uint32_t unicode;
};
constexpr SymbolCode WingDingsTable[] = {
    {0x4A, 0x263A}, {0x4C, 0x2639}, {0x6C, 0x25CF}, {0x6E, 0x25A0}, {0x6F, 0x25A1}, {0x71, 0x2751},
    {0x75, 0x25C6}, {0x76, 0x2756}, {0xA1, 0x25CB}, {0xA7, 0x25AA}, {0xA8, 0x25FB}, {0xAB, 0x2605},
    {0xD8, 0x27A2}, {0xE8, 0x2794}, {0xEF, 0x21E6}, {0xF0, 0x21E8}, {0xF1, 0x21E7}, {0xF2, 0x21E9},
    {0xFB, 0x2717}, {0xFC, 0x2714}, {0xFD, 0x2612}, {0xFE, 0x2611},
};

std::uint32_t symbolToUnicode(unsigned char c) {
    for (const SymbolCode& entry : WingDingsTable)
        if (entry.code == c)
            return entry.unicode;
    return '?';
}

// One font file opened with FreeType, with the metrics Windows sizes by.
struct FontFile {
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
    std::string family;
    int unitsPerEm = 2048;
    int winAscent = 0;
    int winDescent = 0;
    int hheaAscent = 0;
    int hheaDescent = 0;
    int lineGap = 0;
    int avgCharWidth = 0;
    int bboxWidth = 0;
    int underlinePosition = 0;
    int underlineThickness = 0;
    bool fixedPitch = false;
};

// The font thread (see prepareFonts): fontconfig's configuration read and
// the free faces opened, then the faces given found as cairo finds them.
// `done` is never valid when nothing started it. The first font waits for
// `configured`, which the thread says once the configuration is read: the
// free faces are opened, the faces given found and the fonts given measured
// meanwhile, beside the program, since only drawing through cairo's own
// names needs the faces and cairo finds a face itself when it has not yet
// been found, and a font measures a character itself when it has not yet
// been measured. Waiting for the thread's own end instead would cost the
// program the rest of that work and the wake-up of a thread that has
// nothing left to do. The thread's end is waited for at exit at the latest
// (`done` goes first): a thread still waiting for its faces then is told
// there are none, and one still measuring stops at the next character.
struct FontsToPrepare {
    std::vector<CairoFace> faces;
    std::vector<FontToMeasure> fonts;
};

struct FontThread {
    std::promise<FontsToPrepare> faces;
    std::atomic<bool> facesGiven{false};
    std::atomic<bool> ending{false};
    std::promise<void> configured;
    std::future<void> done;

    // The faces go to the thread once; later calls do nothing.
    void giveFaces(FontsToPrepare given) {
        if (done.valid() && !facesGiven.exchange(true))
            faces.set_value(std::move(given));
    }
    ~FontThread() {
        ending = true;
        giveFaces({});
    }
};

FontThread& fontThread() {
    static FontThread thread;
    return thread;
}

// Reads the font configuration as fontconfig's own initialisation does,
// less its last step: a second pass over the rule files that are only
// available, not enabled (twenty on a common system), to collect their
// descriptions for configuration tools. That pass changes no rule and no
// match, and took about a third of the whole. A configuration that cannot be
// read this way, or names no cache folder (where fontconfig adds its
// defaults), is left to fontconfig's own initialisation and its fallback.
void loadFontConfiguration() {
    FcConfig* config = FcConfigCreate();
    bool loaded = config != nullptr && FcConfigParseAndLoad(config, nullptr, FcTrue);
    if (loaded) {
        FcStrList* cacheFolders = FcConfigGetCacheDirs(config);
        loaded = cacheFolders != nullptr && FcStrListNext(cacheFolders) != nullptr;
        if (cacheFolders != nullptr)
            FcStrListDone(cacheFolders);
    }
    // The current configuration holds a reference of its own.
    loaded = loaded && FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
    if (config != nullptr)
        FcConfigDestroy(config);
    if (!loaded)
        FcInit();
}

class FontLibrary {
public:
    FontLibrary() {
        loadFontConfiguration();
        FT_Init_FreeType(&m_library);
    }
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Files and realised fonts live as long as the process: fonts are few and
    // small, and cairo surfaces may still refer to them at exit.
    // Both may be called from the font thread and the program's at once.
    const FontFile* open(const std::string& family, bool bold, bool italic);
    RealizedFont& realized(const FontFile* file, double em, int cellHeight, bool bold, bool italic,
                           bool symbols);

private:
    const FontFile* load(const std::string& path, int index);

    std::mutex m_lock;
    FT_Library m_library = nullptr;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFile>> m_files;
    std::map<std::tuple<std::string, bool, bool>, const FontFile*> m_byRequest;
    std::map<std::tuple<const FontFile*, long, int, bool, bool, bool>, std::unique_ptr<RealizedFont>>
        m_realized;
};

// The library as made by the first caller, the font thread or this one.
FontLibrary& sharedLibrary() {
    static FontLibrary* instance = new FontLibrary; // never destroyed: see above
    return *instance;
}

// Set once the program asks for its first font: a font thread started after
// that would share the library with the program's own thread.
std::atomic<bool> fontsInUse{false};

// The library once the font thread, when one was started, is done.
FontLibrary& library() {
    static FontLibrary& ready = []() -> FontLibrary& {
        fontsInUse = true;
        FontThread& thread = fontThread();
        if (thread.done.valid()) {
            // A thread started early, whose faces nobody named, finds none.
            thread.giveFaces({});
            thread.configured.get_future().wait();
        }
        return sharedLibrary();
    }();
    return ready;
}

const FontFile* FontLibrary::open(const std::string& family, bool bold, bool italic) {
    const std::lock_guard lock(m_lock);
    const auto key = std::make_tuple(family, bold, italic);
    if (auto it = m_byRequest.find(key); it != m_byRequest.end())
        return it->second;

    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);

    const FontFile* file = nullptr;
    if (match) {
        FcChar8* path = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            file = load(reinterpret_cast<const char*>(path), index);
        }
        FcPatternDestroy(match);
    }
    m_byRequest[key] = file;
    return file;
}

const FontFile* FontLibrary::load(const std::string& path, int index) {
    const auto key = std::make_pair(path, index);
    if (auto it = m_files.find(key); it != m_files.end())
        return it->second.get();
    auto file = std::make_unique<FontFile>();
    if (!m_library || FT_New_Face(m_library, path.c_str(), index, &file->face) != 0) {
        m_files[key] = nullptr;
        return nullptr;
    }
    FT_Face face = file->face;
    file->family = face->family_name ? face->family_name : "";
    file->unitsPerEm = face->units_per_EM ? face->units_per_EM : 2048;
    file->hheaAscent = face->ascender;
    file->hheaDescent = -face->descender;
    file->lineGap = std::max(0, face->height - (face->ascender - face->descender));
    file->bboxWidth = static_cast<int>(face->bbox.xMax - face->bbox.xMin);
    file->underlinePosition = -face->underline_position;
    file->underlineThickness = face->underline_thickness;
    file->fixedPitch = FT_IS_FIXED_WIDTH(face);
    if (const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA)))
        file->lineGap = hhea->Line_Gap;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        file->winAscent = os2->usWinAscent;
        file->winDescent = os2->usWinDescent;
        file->avgCharWidth = os2->xAvgCharWidth;
    } else {
        file->winAscent = file->hheaAscent;
        file->winDescent = file->hheaDescent;
        file->avgCharWidth = file->bboxWidth / 2;
    }
    file->cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    const FontFile* result = file.get();
    m_files[key] = std::move(file);
    return result;
}

int scaleRound(double units, double em, int unitsPerEm) {
    return static_cast<int>(std::lround(units * em / unitsPerEm));
}

// cellHeight is the exact cell height asked for, or 0 when the em size was.
RealizedFont& FontLibrary::realized(const FontFile* file, double em, int cellHeight, bool bold, bool italic,
                                    bool symbols) {
    const std::lock_guard lock(m_lock);
    const long emKey = std::lround(em * 64);
    const auto key = std::make_tuple(file, emKey, cellHeight, bold, italic, symbols);
    if (auto it = m_realized.find(key); it != m_realized.end())
        return *it->second;

    auto font = std::make_unique<RealizedFont>();
    font->family = file->family;
    font->em = em;
    font->bold = bold;
    font->italic = italic;
    font->fixedPitch = file->fixedPitch;
    const int upem = file->unitsPerEm;
    font->ascent = scaleRound(file->winAscent, em, upem);
    font->descent = cellHeight > 0 ? cellHeight - font->ascent : scaleRound(file->winDescent, em, upem);
    font->height = font->ascent + font->descent;
    font->internalLeading = std::max(0, font->height - static_cast<int>(std::lround(em)));
    const int gap =
        file->lineGap - ((file->winAscent + file->winDescent) - (file->hheaAscent + file->hheaDescent));
    font->externalLeading = std::max(0, scaleRound(gap, em, upem));
    font->aveCharWidth = std::max(1, scaleRound(file->avgCharWidth, em, upem));
    font->maxCharWidth = std::max(1, scaleRound(file->bboxWidth, em, upem));
    font->underlinePosition = std::max(1, scaleRound(file->underlinePosition, em, upem));
    font->underlineThickness = std::max(1, scaleRound(file->underlineThickness, em, upem));

    cairo_matrix_t fontMatrix;
    cairo_matrix_t identity;
    cairo_matrix_init_scale(&fontMatrix, em, em);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    font->scaled = cairo_scaled_font_create(file->cairoFace, &fontMatrix, &identity, options);
    cairo_font_options_destroy(options);

    const FT_UInt question = FT_Get_Char_Index(file->face, '?');
    for (int c = 0; c < 256; ++c) {
        const auto byte = static_cast<unsigned char>(c);
        const std::uint32_t code = symbols && c >= 0x20 ? symbolToUnicode(byte) : cp1252ToUnicode(byte);
        FT_UInt glyph = FT_Get_Char_Index(file->face, code);
        if (glyph == 0 && symbols)
            glyph = question;
        font->glyph[c] = glyph;
    }
    RealizedFont& result = *font;
    m_realized[key] = std::move(font);
    return result;
}

// The faces given, found as cairo finds them when they are first drawn.
void findFaces(const std::vector<CairoFace>& faces) {
    if (faces.empty())
        return;
    // Each face found and its printable characters measured once, as the
    // first caption or menu would; the faces are held for the life of
    // the process, so that cairo keeps what it found. Never destroyed:
    // a program that ends before it asks for a font (a second copy that
    // hands its return over) destroys the statics made since this thread
    // started before it waits for the thread, which may still be adding.
    static auto& held = *new std::vector<cairo_font_face_t*>;
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    for (const CairoFace& face : faces) {
        cairo_t* cr = cairo_create(scratch);
        cairo_select_font_face(cr, face.family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                               face.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, face.size);
        held.push_back(cairo_font_face_reference(cairo_get_font_face(cr)));
        char printable[96] = {};
        for (int c = ' '; c < 127; ++c)
            printable[c - ' '] = static_cast<char>(c);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, printable, &extents);
        cairo_destroy(cr);
    }
    cairo_surface_destroy(scratch);
}

const RealizedFont& realizeIn(FontLibrary& fonts, const LOGFONTA& font, int deviceHeight, int dpi);

// The fonts given realised and their printable characters measured, each
// alone, so that the program waits at most for the one being measured
// when it needs it too: the letters first, which most text is made of.
void measureFonts(FontLibrary& fonts, const std::vector<FontToMeasure>& given,
                  const std::atomic<bool>& ending) {
    static constexpr char Order[] = "etaoinsrhldcumfpgwybvkxjqz ETAOINSRHLDCUMFPGWYBVKXJQZ0123456789"
                                    ".,:;'\"()-/$%&?!*+=<>#@[]\\^_`{|}~";
    for (const FontToMeasure& asked : given) {
        LOGFONTA log{};
        log.lfHeight = asked.deviceHeight;
        log.lfWeight = asked.weight;
        log.lfCharSet = ANSI_CHARSET;
        std::strncpy(log.lfFaceName, asked.face, LF_FACESIZE - 1);
        const RealizedFont& font = realizeIn(fonts, log, asked.deviceHeight, asked.dpi);
        for (const char c : std::string_view(Order)) {
            if (ending)
                return;
            font.advance(static_cast<unsigned char>(c));
        }
    }
}

// The font thread's work. The faces are found with cairo, which draws
// through pixman, and pixman readies itself in a start-up initialiser of
// its own: a thread started before those have run waits for its faces
// until the program has entered.
void readFonts(std::future<FontsToPrepare> given, FontThread& thread, int startersProcessor) {
    win32::leaveProcessor(startersProcessor);
    // Said however the work ends, before the thread itself does.
    struct Saying {
        std::promise<void>& promise;
        bool said = false;
        void say() {
            if (!std::exchange(said, true))
                promise.set_value();
        }
        ~Saying() { say(); }
    } configured{thread.configured};
    FontLibrary& fonts = sharedLibrary();
    configured.say();
    // The free faces the Windows faces are drawn with (mapWindowsFace): the
    // program, asking for one of them meanwhile, waits at most for the face
    // being opened, or opens its own first.
    for (const char* family : {"Liberation Sans", "Liberation Serif", "Liberation Mono"})
        fonts.open(family, false, false);
    fonts.open("Liberation Sans", true, false);
    const FontsToPrepare prepare = given.get();
    findFaces(prepare.faces);
    measureFonts(fonts, prepare.fonts, thread.ending);
}

} // namespace

void startFontThread() {
    FontThread& thread = fontThread();
    if (thread.done.valid() || fontsInUse)
        return;
    thread.done = std::async(std::launch::async, readFonts, thread.faces.get_future(), std::ref(thread),
                             win32::currentProcessor());
}

void prepareFonts(std::vector<CairoFace> faces, std::vector<FontToMeasure> fonts) {
    startFontThread();
    fontThread().giveFaces({std::move(faces), std::move(fonts)});
}

void fontsReady() {
    library();
}

int RealizedFont::advance(unsigned char c) const {
    int known = m_advance[c].load(std::memory_order_relaxed);
    if (known != Unmeasured)
        return known;
    known = 0;
    if (scaled) {
        cairo_glyph_t g{glyph[c], 0, 0};
        cairo_text_extents_t extents;
        cairo_scaled_font_glyph_extents(scaled, &g, 1, &extents);
        known = static_cast<int>(std::lround(extents.x_advance));
    }
    m_advance[c].store(known, std::memory_order_relaxed);
    return known;
}

std::uint32_t cp1252ToUnicode(unsigned char c) {
    static constexpr std::uint16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    if (c >= 0x80 && c < 0xA0)
        return high[c - 0x80];
    return c;
}

namespace {

FaceChoice mapFace(FontLibrary& fonts, const char* face, BYTE pitchAndFamily) {
    const std::string name = face ? face : "";
    struct Mapping {
        const char* windows;
        const char* family;
    };
    static constexpr Mapping Table[] = {
        {"Arial", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Helvetica", "Liberation Sans"},
        {"Arial Narrow", "Liberation Sans Narrow"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
    };
    for (const Mapping& m : Table)
        if (equalsNoCase(name, m.windows))
            return FaceChoice{m.family, false, false};
    if (equalsNoCase(name, "System"))
        return FaceChoice{"Liberation Sans", false, true};
    if (equalsNoCase(name, "Verdana"))
        return FaceChoice{fonts.open("DejaVu Sans", false, false) ? "DejaVu Sans" : "Liberation Sans", false,
                          false};
    if (equalsNoCase(name, "WingDings"))
        return FaceChoice{"DejaVu Sans", true, false};
    if (name.empty()) {
        switch (pitchAndFamily & 0xF0) {
        case FF_ROMAN:
            return FaceChoice{"Liberation Serif", false, false};
        case FF_MODERN:
            return FaceChoice{"Liberation Mono", false, false};
        default:
            return FaceChoice{"Liberation Sans", false, false};
        }
    }
    // Any other face: what fontconfig offers for it (its aliases give the
    // metric-compatible faces for the common names).
    return FaceChoice{name, false, false};
}

} // namespace

FaceChoice mapWindowsFace(const char* face, BYTE pitchAndFamily) {
    return mapFace(library(), face, pitchAndFamily);
}

int displayFontHeight(const LOGFONTA& font, int deviceHeight, int dpi) {
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, font.lfFaceName, LF_FACESIZE);
    if (deviceHeight == 0 || !equalsNoCase(face, "MS Sans Serif"))
        return deviceHeight;
    constexpr int SmallestCell = 13, SmallestCharacter = 11, BaseDpi = 96;
    if (deviceHeight > 0)
        return std::max(deviceHeight, (SmallestCell * dpi + BaseDpi / 2) / BaseDpi);
    return std::min(deviceHeight, -((SmallestCharacter * dpi + BaseDpi / 2) / BaseDpi));
}

namespace {

const RealizedFont& realizeIn(FontLibrary& lib, const LOGFONTA& font, int deviceHeight, int dpi) {
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, font.lfFaceName, LF_FACESIZE);
    const FaceChoice choice = mapFace(lib, face, font.lfPitchAndFamily);
    const bool bold = choice.forceBold || font.lfWeight >= 600;
    const bool italic = font.lfItalic != 0;

    const FontFile* file = lib.open(choice.family, bold, italic);
    if (!file || !equalsNoCase(file->family, choice.family.c_str())) {
        // A face that is not installed: the free face of its family kind.
        file = lib.open(mapFace(lib, "", font.lfPitchAndFamily).family, bold, italic);
    }
    if (!file)
        file = lib.open("sans-serif", bold, italic);
    static const RealizedFont none;
    if (!file)
        return none;

    double em;
    if (deviceHeight < 0)
        em = -static_cast<double>(deviceHeight);
    else if (deviceHeight > 0)
        em = static_cast<double>(deviceHeight) * file->unitsPerEm / (file->winAscent + file->winDescent);
    else
        em = 12.0 * dpi / 72.0;
    // A cell height is exact: the descent takes what the ascent leaves.
    return lib.realized(file, std::max(em, 1.0), std::max(deviceHeight, 0), bold, italic, choice.symbolTable);
}

} // namespace

const RealizedFont& realizeFont(const LOGFONTA& font, int deviceHeight, int dpi) {
    return realizeIn(library(), font, deviceHeight, dpi);
}

} // namespace win32::gdi
