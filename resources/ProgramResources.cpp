#include "resources/ProgramResources.h"

namespace resources {

void registerDialogs();
void registerImages();
void registerBitmaps();
void registerMenus();
void registerRegistryScripts();

void registerProgramResources() {
    registerDialogs();
    registerImages();
    registerBitmaps();
    registerMenus();
    registerRegistryScripts();
}

} // namespace resources
