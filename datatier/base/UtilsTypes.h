#pragma once

namespace Utils {

// States and territories by the numbers the program's tables use; 38 is Oregon.
enum StateType {
    kState_None = 0,
    kState_AL = 1,
    kState_AK,
    kState_AZ,
    kState_AR,
    kState_CA,
    kState_CO,
    kState_CT,
    kState_DE,
    kState_DC,
    kState_FL,
    kState_GA,
    kState_HI,
    kState_ID,
    kState_IL,
    kState_IN,
    kState_IA,
    kState_KS,
    kState_KY,
    kState_LA,
    kState_ME,
    kState_MD,
    kState_MA,
    kState_MI,
    kState_MN,
    kState_MS,
    kState_MO,
    kState_MT,
    kState_NE,
    kState_NV,
    kState_NH,
    kState_NJ,
    kState_NM,
    kState_NY,
    kState_NC,
    kState_ND,
    kState_OH,
    kState_OK,
    kState_OR,
    kState_PA,
    kState_PR,
    kState_RI,
    kState_SC,
    kState_SD,
    kState_TN,
    kState_TX,
    kState_UT,
    kState_VT,
    kState_VA,
    kState_WA,
    kState_WV,
    kState_WI,
    kState_WY,
    kState_VI,
    kState_GU,
    kState_AE,
    kState_AA,
    kState_MH,
    kState_MP,
    kState_AS,
    kState_PW,
    kState_FM,
    kState_AP
};

// What a field-properties edit asks for.
enum EditFieldPropertiesMode { kEditFieldProperties_Override = 0, kEditFieldProperties_ItemizedList = 1 };

// Which forms a print list holds.
enum ePrintListContents { kPrintList_FormsToFile = 0, kPrintList_SupportingForms = 1 };

enum eFilingMethod { kFilingMethod_None = 0, kFilingMethod_Electronic = 1, kFilingMethod_Paper = 2 };

} // namespace Utils
