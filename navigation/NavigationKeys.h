#pragma once

#include "mainwindow/layout/PanelContainers.h"

namespace UIMgmt {

// The keys of the main navigation viewport's children, and of the buttons
// and panes inside its containers.
enum NavigationKey {
    Logo = TitleContainer::LogoKey,
    HelpLinks = 6007,
    HelpButton = 6019,
    SearchButton = 6020,
    HideFormButton = 6040,
    ShowFormButton = 6039,
    ViewFormButton = 6037,
    NewCopyButton = 6041,
    BackToInterviewButton = 6034,
    HideWorksheetsTool = 6036,
    ShowWorksheetsTool = 6035,
    CopyCombo = 6044,
    FormPane = 6001,
    ErrorPane = 6076,
    ReportPane = 6086,
    InterviewBrowser = 6097,
    ReportBrowser = 6099,
};

} // namespace UIMgmt
