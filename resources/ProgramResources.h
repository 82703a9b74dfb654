#pragma once

// The program's resources: dialog templates, menus, accelerator keys,
// strings, cursors, icons and bitmaps, registered with the resource table
// under the program's module. The program does so at start-up; tests do so
// in their session.

namespace resources {

void registerProgramResources();

} // namespace resources
