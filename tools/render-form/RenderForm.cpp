// Draws one page of a form of the installation into a PNG file, the way the
// form pane lays it out, so that anyone can look at a page:
//
//   render-form [options] <form id> <page> <out.png> [<field>=<value> ...]
//
// The values are typed into copy 1 of the form in a new return; with
// --overridden, --imported or --last-year before it a value is marked as
// coming from there, and shows in that colour. Pages are cut at the form's
// page breaks and at --height pixels (0, the default, cuts only at breaks).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "datatier/base/MavletException.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "glyphs/compilers/FormGlyphCompiler.h"
#include "glyphs/kinds/FormPageGlyphs.h"
#include "glyphs/layout/GlyphPaginator.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/win32/gdi/Gdi.h"
#include "platform/win32/gdi/SurfaceDC.h"
#include "platform/win32/kernel/Settings.h"
#include "platform/win32/user/WinUser.h"
#include "toolkit/graphics/Color.h"
#include "toolkit/graphics/ColorPool.h"
#include "toolkit/graphics/FontPool.h"
#include "toolkit/graphics/Graphics.h"
#include "toolkit/graphics/win/WinColorFactory.h"
#include "toolkit/graphics/win/WinDIBitmapFactory.h"
#include "toolkit/graphics/win/WinFontFactory.h"
#include "toolkit/graphics/win/WinGraphicsImp.h"

namespace {

namespace fs = std::filesystem;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

// Shown for any argument error, together with exit code 2.
const char* const Usage =
    "usage: render-form [options] <form id> <page> <out.png> [<field>=<value> ...]\n"
    "  --install <folder>    the installation (default: the tree's install/)\n"
    "  --height <pixels>     cut pages at this height too (default 0: at page breaks only)\n"
    "  --hide-worksheets     draw the page with its mini-worksheets hidden\n"
    "  --overridden, --imported, --last-year\n"
    "                        mark the next <field>=<value> as coming from there\n";

// One <field>=<value> argument together with the mark that stood before it.
struct Value {
    int field = 0;
    std::string text;
    std::string source; // "", "overridden", "imported", "last-year"
};

// The defaults hold for options that are not given; form, page and out are filled in by parse() or
// it throws.
struct Options {
    std::string install = std::string(MAVLET_SOURCE_DIR) + "/install";
    int height = 0;
    bool hideWorksheets = false;
    int form = 0;
    int page = 0;
    std::string out;
    std::vector<Value> values;
};

// The whole text has to be a number. std::stoi alone would read "12abc" as 12, but it used 2 of 5
// characters, so this throws. Empty text and values too large for an int make stoi throw by
// itself. A minus sign is accepted.
int number(const std::string& text) {
    std::size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used != text.size())
        throw std::invalid_argument(text);
    return value;
}

Options parse(int argc, char** argv) {
    Options options;
    std::vector<std::string> positional;
    std::string source;
    // Options may stand anywhere. Of the other arguments the first three are form, page and file,
    // and later ones are values.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but stands last does not match its own branch; it falls
        // through to the test for a leading "--" and is rejected.
        const bool hasNext = i + 1 < argc;
        if (arg == "--install" && hasNext)
            options.install = argv[++i];
        else if (arg == "--height" && hasNext)
            options.height = number(argv[++i]);
        else if (arg == "--hide-worksheets")
            options.hideWorksheets = true;
        else if (arg == "--overridden" || arg == "--imported" || arg == "--last-year")
            source = arg.substr(2);
        else if (arg.rfind("--", 0) == 0)
            throw std::invalid_argument(arg);
        else if (positional.size() < 3)
            positional.push_back(arg);
        else {
            // The first "=" divides the argument, so "5=a=b" gives field 5 the text "a=b", and
            // "5=" gives it an empty text.
            const std::size_t equals = arg.find('=');
            if (equals == std::string::npos)
                throw std::invalid_argument(arg);
            options.values.push_back(Value{number(arg.substr(0, equals)), arg.substr(equals + 1), source});
            // A mark counts for one value, so the next one is unmarked unless it has an option of
            // its own.
            source.clear();
        }
    }
    if (positional.size() < 3)
        throw std::invalid_argument("too few arguments");
    options.form = number(positional[0]);
    options.page = number(positional[1]);
    options.out = positional[2];
    return options;
}

// The platform's settings in a folder of their own, with the installation
// as the program's folder; removed again when the program ends.
class PlatformSetup {
public:
    explicit PlatformSetup(const std::string& install) {
        // mkdtemp writes the folder's real name over the X's, so this has to be a writable array
        // and not a literal.
        char pattern[] = "/tmp/render-form-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        m_root = pattern;
        fs::create_directories(m_root / "config" / "mavlet");
        fs::create_directories(m_root / "drive_c");
        std::ofstream ini(m_root / "config" / "mavlet" / "platform.ini");
        // Drive C: is an empty temporary folder, with the real installation mapped in at the
        // program's path. The path is made absolute so that a relative --install does not depend
        // on the working directory later.
        ini << "[Drives]\nC=" << (m_root / "drive_c").string() << "\n"
            << "C:\\Program Files\\Mavlet=" << fs::absolute(install).string() << "\n"
            << "[Program]\nModulePath=C:\\Program Files\\Mavlet\\Mavlet.exe\n";
        // Closing writes the buffered text out, so that the file is complete before the settings
        // are read again.
        ini.close();
        // The configuration folder has to be in the environment before the reload, which is what
        // makes the new file take effect.
        setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
        win32::settings::reload();
    }
    ~PlatformSetup() {
        // The overload with an error code is used because an exception must not leave a
        // destructor. A folder that cannot be removed stays behind without a message.
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

private:
    fs::path m_root;
};

// The factories and pools the application object and the main model make.
struct HouseGraphics {
    // Members are built in this order and destroyed in reverse, so the pools come after the
    // factories and go before them.
    GraphicsMgmtImp::WinFontFactory fontFactory;
    GraphicsMgmtImp::WinColorFactory colorFactory;
    GraphicsMgmtImp::WinDIBitmapFactory bitmapFactory;
    GraphicsMgmt::FontPool fonts;
    GraphicsMgmt::ColorPool colors{"palette"};
};

// A memory context of the screen's kind holding a bitmap of the given size.
class Canvas {
public:
    Canvas(int width, int height) {
        HDC screen = GetDC(nullptr);
        m_dc.Attach(CreateCompatibleDC(screen));
        // Made from the screen's context and not from m_dc, whose initial bitmap is monochrome and
        // would give a monochrome one.
        m_bitmap.Attach(CreateCompatibleBitmap(screen, width, height));
        ReleaseDC(nullptr, screen);
        m_previous = SelectObject(m_dc.m_hDC, m_bitmap.GetSafeHandle());
        auto* surface = new GraphicsMgmtImp::WinGraphicsImp();
        surface->setDC(&m_dc);
        // The Graphics is held by pointer so that it can be made last, on a finished context, and
        // dropped first.
        m_graphics = std::make_unique<GraphicsMgmt::Graphics>(GraphicsMgmt::GraphicsImpPtr(surface));
    }
    ~Canvas() {
        // The surface lets go of the context while that still exists; then the bitmap is
        // deselected so that it can be deleted.
        m_graphics.reset();
        SelectObject(m_dc.m_hDC, m_previous);
    }

    GraphicsMgmt::Graphics& graphics() { return *m_graphics; }
    HDC hdc() const { return m_dc.m_hDC; }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_previous = nullptr;
    std::unique_ptr<GraphicsMgmt::Graphics> m_graphics;
};

// Values are entered in the order of the command line, so when a field is named twice the last
// text and mark stay.
void typeValues(DataMgmt::TaxReturnHandle& federal, const Options& options) {
    const MVImmutableFormIdentifier form(options.form, false);
    for (const Value& value : options.values) {
        federal.setFieldValue(form, MVImmutableIdentifier(value.field), 1, value.text, false);
        DataMgmt::FormField& body =
            federal.getTaxForm(form, 1).getFormField(MVImmutableIdentifier(value.field)).body("render-form");
        // The three flags are set after the value and each is assigned, so a value without a mark
        // clears them all.
        body.overridden = value.source == "overridden";
        body.imported = value.source == "imported";
        body.llyLoaded = value.source == "last-year";
    }
}

int render(const Options& options) {
    // Comes first because the settings have to point at the installation before anything is
    // loaded. Being the first local, it is also destroyed last, after the objects that may use its
    // folder.
    PlatformSetup platform(options.install);
    HouseGraphics house;

    DataMgmt::TaxDataStoreHandle store(DataMgmt::TaxDataStorePtr(
        new DataMgmt::TaxDataStore(DataMgmt::TaxDataMgr::getInstance().getCatalog())));
    DataMgmt::TaxReturnHandle federal = store.createTaxReturn(DataMgmt::kFederalReturn);
    // Copy 1 is made before the values are typed in, and the compiler below works on this same
    // form.
    const DataMgmt::TaxFormHandle form =
        federal.getOrCreateForm(MVImmutableFormIdentifier(options.form, false), 1);
    typeValues(federal, options);

    GlyphMgmt::FormGlyphCompiler compiler(form);
    const GlyphMgmt::GlyphPtr root(compiler.compileForm());
    // The reference points into the glyph that `root` owns, so `root` has to live until the page
    // is painted.
    auto& page = static_cast<GlyphMgmt::FormGlyph&>(*root);

    // Laid out on a context of the screen's kind, as the form pane does.
    Canvas measuring(1, 1);
    page.measure(measuring.graphics(), -1);
    // Hiding worksheets follows the first measuring and comes before the bounds are read, so the
    // width and page cuts below are those of the page as it will be drawn.
    if (options.hideWorksheets)
        page.showMiniWorksheets(measuring.graphics(), false);

    const int width = page.getChildrenBounds().right + 4;
    std::vector<GraphicsMgmt::Rect> pages;
    GlyphMgmt::GlyphPaginator(&page, &measuring.graphics(), GraphicsMgmt::Size(width, options.height))
        .paginate(pages);
    // Pages count from 1 on the command line. The check comes before the index below and also
    // covers a form without pages, where no number is accepted.
    if (options.page < 1 || options.page > static_cast<int>(pages.size())) {
        std::fprintf(stderr, "render-form: the form has %zu page(s)\n", pages.size());
        return 1;
    }
    const GraphicsMgmt::Rect& cut = pages[static_cast<std::size_t>(options.page - 1)];

    // The bitmap is the size of the one page cut, not of the whole form.
    Canvas canvas(cut.getWidth(), cut.getHeight());
    // Glyphs paint at their place in the whole form. Moving the origin brings the cut to the
    // bitmap's corner: with cut.top at 1000, y = 1000 lands in row 0.
    SetWindowOrgEx(canvas.hdc(), cut.left, cut.top, nullptr);
    GraphicsMgmt::Graphics& graphics = canvas.graphics();
    const GraphicsMgmt::Color white(GraphicsMgmt::ColorId_White);
    graphics.setPenColor(white);
    graphics.setFillColor(white);
    // A new bitmap has no defined content, so the ground is painted white first. The rectangle is
    // in form coordinates, like the glyphs.
    graphics.fillRect(cut.left, cut.top, cut.right, cut.bottom);
    // The whole form is painted; what lies outside this cut falls off the bitmap.
    page.paint(graphics);
    if (!win32::gdi::writePng(canvas.hdc(), options.out)) {
        std::fprintf(stderr, "render-form: cannot write %s\n", options.out.c_str());
        return 1;
    }
    std::printf("%s: page %d of %zu, %d x %d pixels\n", options.out.c_str(), options.page, pages.size(),
                cut.getWidth(), cut.getHeight());
    return 0;
}

} // namespace

// Exit codes: 0 when the picture was written, 1 when rendering failed or the page does not exist,
// 2 for wrong arguments.
int main(int argc, char** argv) {
    Options options;
    try {
        options = parse(argc, argv);
    } catch (const std::exception&) {
        std::fputs(Usage, stderr);
        return 2;
    }
    try {
        const int result = render(options);
        // Freed after render() has returned, when its store, return and form handles are already
        // gone.
        DataMgmt::TaxDataMgr::freeInstance();
        return result;
    } catch (const Exceptions::MavletException& e) {
        // These exceptions carry their message in getErrorText(), so they have a handler apart
        // from the standard ones.
        std::fprintf(stderr, "render-form: %s\n", e.getErrorText().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "render-form: %s\n", e.what());
    }
    return 1;
}
