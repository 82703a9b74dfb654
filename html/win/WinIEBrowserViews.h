#pragma once

// The browser views as the toolkit's web browser controls make and drive
// them. The application installs them with its control factory at start-up,
// before the first browser control is made.

namespace InternetExplorerIntegration {

// Makes the views of this layer the ones the browser controls stand on.
void installBrowserViews();
// The controls can no longer be made.
void uninstallBrowserViews();

} // namespace InternetExplorerIntegration
