#pragma once

#include <map>
#include <string>
#include <vector>

#include "toolkit/graphics/ColorImp.h"
#include "toolkit/graphics/ColorPaletteImp.h"

namespace GraphicsMgmt {

// The program's named colours. Screens ask for a colour by id rather than by
// its components, so the house colours are decided here alone.
enum ColorId {
    ColorId_Red = 0,
    ColorId_Green = 1,
    ColorId_Blue = 2,
    ColorId_Gray = 3,
    ColorId_White = 4,
    ColorId_Black = 5,
    ColorId_Orange = 6,
    ColorId_Hypertext = 7,
    ColorId_TextShade = 8,
    ColorId_FormBackground = 9,
    ColorId_FormText = 10,
    ColorId_FormField = 11,
    ColorId_FormFieldCalculated = 12,
    ColorId_FormFieldText = 13,
    ColorId_FormFieldOverrideText = 14,
    ColorId_FormFieldImportedText = 15,
    ColorId_FormFieldLLYText = 16,
    ColorId_FormBorders = 17,
    ColorId_FormBanner = 18,
    ColorID_FormWholeTitleBanner = 19,
    ColorID_FormNoFormBackground = 20,
    ColorId_FormListSeparator = 21,
    ColorId_FormTitleText = 22,
    ColorId_ErrorCheckWarnBlue = 23,
    ColorId_ErrorCheckErrRed = 24,
    ColorId_HelpBackground = 25,
    ColorId_HelpBrwBackground = 26,
    ColorId_InterviewBackground = 27,
    ColorId_InterviewText = 28,
    ColorId_InterviewTitle = 29,
    ColorId_ListSelection = 30,
    ColorId_FieldSelection = 31,
    ColorId_AppBackground = 32,
    ColorId_AppSideBars = 33,
    ColorId_AppText = 34,
    ColorId_PrimaryNavBackground = 35,
    ColorId_PersistentNavBackground = 36,
    ColorId_LtBlueSeparator = 37,
    ColorId_GreenSeparator = 38,
    ColorId_NavButtons = 39,
    ColorId_TaskButtons = 40,
    ColorId_3D_Light = 41,
    ColorId_3D_Hilight = 42,
    ColorId_3D_Shadow = 43,
    ColorId_Borders = 44,
    ColorId_Banners = 45,
    ColorId_Banner_Blue = 46,
    ColorId_Nav_Groups = 47,
    ColorId_DisabledGray = 48,
    ColorId_DisabledFormGray = 49,
    ColorId_WizardContentBackground = 50,
    ColorId_WizardImageBackground = 51,
    ColorId_Yellow = 52,
    ColorId_LtBlue = 53,
    ColorId_GrayBlue = 54,
    ColorId_DarkBlue = 55,
    ColorId_Default_Btn_Label = 56,
    ColorId_ToolBarBackground = 57,
    ColorId_ToolBarBorder = 58,
    ColorId_ReportBackground = 59,
    ColorId_DarkGreen = 60,
};

// The one table of named colours and the program's palette. The main
// presentation model builds it at start-up, after the colour and bitmap
// factories exist; colours taken from it share its bodies and outlive it.
class ColorPool {
public:
    // First the palette, made by the colour factory from the bitmap of that
    // name ("palette" when empty), then every entry of the table.
    explicit ColorPool(std::string paletteName);
    ColorPool(const ColorPool&) = delete;
    ColorPool& operator=(const ColorPool&) = delete;
    virtual ~ColorPool();

    // The pool being alive, or null.
    static ColorPool* getInstance();

    // Throws MavletException for an id the table does not hold.
    const ColorImpPtr& getColor(int colorId);
    ColorPaletteImpPtr& getPalette() { return m_palette; }

private:
    // By id: the house colours are numbered from 0 without gaps.
    std::vector<ColorImpPtr> m_colors;
    std::map<int, std::string> m_names;
    ColorPaletteImpPtr m_palette;
};

} // namespace GraphicsMgmt
