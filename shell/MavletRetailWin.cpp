#include "shell/MavletRetailWin.h"

#include "html/win/WinIEBrowserViews.h"

// The browser controls stand on the page layer's views, which the toolkit
// cannot reach by itself; they are made available with the control factory.
MavletRetailWin::MavletRetailWin() { InternetExplorerIntegration::installBrowserViews(); }

MavletRetailWin::~MavletRetailWin() { InternetExplorerIntegration::uninstallBrowserViews(); }
