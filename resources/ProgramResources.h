#pragma once

// The program's resources: dialog templates, cursors and icons, registered
// with the resource table under the program's module. The program does so at
// start-up; tests do so in their session.

namespace resources {

void registerProgramResources();

} // namespace resources
