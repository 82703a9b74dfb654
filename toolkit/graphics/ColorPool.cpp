/*
 * Turns a fixed table of ids and components into shared colour bodies, looked up by id. The
 * constructor takes the registered colour factory, asks it for the palette, then has it make one
 * body per table row, and last publishes the pool through a file-level pointer. From then on
 * getInstance finds the pool and getColor serves bodies without making new ones. A colour factory
 * therefore has to be registered before a pool is built, and the pool has to exist before a colour
 * is asked for by id.
 */
#include "toolkit/graphics/ColorPool.h"

#include <cstdio>

#include "datatier/base/MavletException.h"
#include "toolkit/graphics/ColorFactory.h"

namespace GraphicsMgmt {

namespace {

// Does not own the pool; the constructor sets it and the destructor clears it.
ColorPool* theColorPool = nullptr;

// One table row. The id decides the slot in the pool; the components run from 0 to 255. A new
// colour needs both an enum value and a row here, since an id without a row makes getColor throw.
struct PoolColor {
    int id;
    const char* name;
    int red;
    int green;
    int blue;
};

// Entered in this order.
constexpr PoolColor houseColors[] = {
    {ColorId_Red, "ColorId_Red", 255, 0, 0},
    {ColorId_Green, "ColorId_Green", 175, 201, 114},
    {ColorId_Blue, "ColorId_Blue", 0, 47, 157},
    {ColorId_Gray, "ColorId_Gray", 127, 127, 127},
    {ColorId_White, "ColorId_White", 255, 255, 255},
    {ColorId_Black, "ColorId_Black", 0, 0, 0},
    {ColorId_Orange, "ColorId_Orange", 255, 153, 0},
    {ColorId_Hypertext, "ColorId_Hypertext", 74, 104, 9},
    {ColorId_TextShade, "ColorId_TextShade", 146, 127, 108},
    {ColorId_FormBackground, "ColorId_FormBackground", 255, 255, 255},
    {ColorId_FormText, "ColorId_FormText", 0, 0, 0},
    {ColorId_FormField, "ColorId_FormField", 255, 255, 255},
    {ColorId_FormFieldCalculated, "ColorId_FormFieldCalculated", 192, 192, 192},
    {ColorId_FormFieldText, "ColorId_FormFieldText", 0, 0, 0},
    {ColorId_FormFieldOverrideText, "ColorId_FormFieldOverrideText", 255, 0, 0},
    {ColorId_FormFieldImportedText, "ColorId_FormFieldImportedText", 0, 128, 0},
    {ColorId_FormFieldLLYText, "ColorId_FormFieldLLYText", 0, 0, 255},
    {ColorId_FormBorders, "ColorId_FormBorders", 0, 0, 0},
    {ColorId_FormBanner, "ColorId_FormBanner", 102, 102, 102},
    {ColorID_FormWholeTitleBanner, "ColorID_FormWholeTitleBanner", 99, 131, 182},
    {ColorID_FormNoFormBackground, "ColorID_FormNoFormBackground", 245, 245, 245},
    {ColorId_FormListSeparator, "ColorId_FormListSeparator", 178, 178, 178},
    {ColorId_FormTitleText, "ColorId_FormTitleText", 123, 122, 120},
    {ColorId_ErrorCheckWarnBlue, "ColorId_ErrorCheckWarnBlue", 0, 51, 102},
    {ColorId_ErrorCheckErrRed, "ColorId_ErrorCheckErrRed", 179, 5, 4},
    {ColorId_HelpBackground, "ColorId_HelpBackground", 236, 232, 207},
    {ColorId_HelpBrwBackground, "ColorId_HelpBrwBackground", 236, 232, 207},
    {ColorId_InterviewBackground, "ColorId_InterviewBackground", 247, 244, 227},
    {ColorId_InterviewText, "ColorId_InterviewText", 0, 0, 0},
    {ColorId_InterviewTitle, "ColorId_InterviewTitle", 143, 183, 61},
    {ColorId_ListSelection, "ColorId_ListSelection", 227, 237, 217},
    {ColorId_FieldSelection, "ColorId_FieldSelection", 255, 255, 204},
    {ColorId_AppBackground, "ColorId_AppBackground", 140, 148, 148},
    {ColorId_AppSideBars, "ColorId_AppSideBars", 122, 122, 120},
    {ColorId_AppText, "ColorId_AppText", 0, 0, 255},
    {ColorId_PrimaryNavBackground, "ColorId_PrimaryNavBackground", 163, 187, 137},
    {ColorId_PersistentNavBackground, "ColorId_PersistentNavBackground", 204, 204, 204},
    {ColorId_LtBlueSeparator, "ColorId_LtBlueSeparator", 255, 255, 255},
    {ColorId_GreenSeparator, "ColorId_GreenSeparator", 0, 128, 0},
    {ColorId_NavButtons, "ColorId_NavButtons", 0, 0, 0},
    {ColorId_TaskButtons, "ColorId_TaskButtons", 0, 0, 0},
    {ColorId_3D_Light, "ColorId_3D_Light", 200, 200, 200},
    {ColorId_3D_Hilight, "ColorId_3D_Hilight", 196, 196, 196},
    {ColorId_3D_Shadow, "ColorId_3D_Shadow", 74, 74, 74},
    {ColorId_Borders, "ColorId_Borders", 51, 51, 51},
    {ColorId_Banners, "ColorId_Banners", 255, 255, 255},
    {ColorId_Banner_Blue, "ColorId_Banner_Blue", 51, 102, 153},
    {ColorId_Nav_Groups, "ColorId_Nav_Groups", 143, 183, 61},
    {ColorId_DisabledGray, "ColorId_DisabledGray", 153, 153, 153},
    {ColorId_DisabledFormGray, "ColorId_DisabledFormGray", 238, 238, 238},
    {ColorId_WizardContentBackground, "ColorId_WizardContentBackground", 247, 244, 227},
    {ColorId_WizardImageBackground, "ColorId_WizardImageBackground", 247, 244, 227},
    {ColorId_Yellow, "ColorId_Yellow", 249, 233, 40},
    {ColorId_LtBlue, "ColorId_LtBlue", 153, 255, 255},
    {ColorId_GrayBlue, "ColorId_GrayBlue", 102, 153, 204},
    {ColorId_DarkBlue, "ColorId_DarkBlue", 0, 0, 187},
    {ColorId_Default_Btn_Label, "ColorId_Default_Btn_Label", 0, 0, 0},
    {ColorId_ToolBarBackground, "ColorId_ToolBarBackground", 204, 204, 204},
    {ColorId_ToolBarBorder, "ColorId_ToolBarBorder", 102, 102, 102},
    {ColorId_ReportBackground, "ColorId_ReportBackground", 255, 255, 204},
    {ColorId_DarkGreen, "ColorId_DarkGreen", 74, 100, 30},
};

} // namespace

ColorPool::ColorPool(std::string paletteName) {
    if (paletteName.empty())
        paletteName = "palette";
    ColorFactory* factory = getColorFactory();
    // The palette stays null when the factory keeps the base createPalette, which makes none.
    m_palette = factory->createPalette(paletteName);
    for (const PoolColor& entry : houseColors) {
        // Grows the vector just far enough for this id. The rows run from 0 to 60 in order, so
        // each adds one slot: id 0 makes the size 1 and id 60 makes it 61. A row out of order
        // would still land in its own slot, and a skipped id would leave a null body that getColor
        // rejects.
        if (m_colors.size() <= static_cast<std::size_t>(entry.id))
            m_colors.resize(static_cast<std::size_t>(entry.id) + 1);
        m_colors[static_cast<std::size_t>(entry.id)] =
            factory->createColor(entry.red, entry.green, entry.blue);
        m_names[entry.id] = entry.name;
    }
    // Published only once the table is filled: if making a colour throws, the destructor never
    // runs, and a pointer set earlier would be left dangling.
    theColorPool = this;
}

ColorPool::~ColorPool() {
    // When a second pool has replaced this one, its registration stays in place.
    if (theColorPool == this)
        theColorPool = nullptr;
}

ColorPool* ColorPool::getInstance() {
    return theColorPool;
}

const ColorImpPtr& ColorPool::getColor(int colorId) {
    // The range tests come first so that the slot is read only for a valid index. With 61 colours,
    // ids 0 to 60 pass, while -1 and 61 throw.
    if (colorId < 0 || static_cast<std::size_t>(colorId) >= m_colors.size() ||
        m_colors[static_cast<std::size_t>(colorId)].isNull()) {
        // Large enough for any int: the longest id, -2147483648, gives 48 characters and the
        // terminator.
        char text[80];
        std::snprintf(text, sizeof text, "Color not found.  Invalid ColorID (%d).", colorId);
        throw Exceptions::MavletException(text, "ColorPool", "getColor");
    }
    // The reference points into the pool's vector, which does not change after construction, so it
    // holds as long as the pool does; a copy of the pointer keeps the body beyond that.
    return m_colors[static_cast<std::size_t>(colorId)];
}

} // namespace GraphicsMgmt
