#include "resources/ProgramResources.h"

namespace resources {

void registerDialogs();
void registerImages();
void registerBitmaps();
void registerMenus();

void registerProgramResources() {
    registerDialogs();
    registerImages();
    registerBitmaps();
    registerMenus();
}

} // namespace resources
