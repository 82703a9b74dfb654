/*
 * Puts the program's built-in resources into the resource table by calling one registration
 * function for each kind, in a fixed order.
 */
#include "resources/ProgramResources.h"

namespace resources {

void registerDialogs();
void registerImages();
void registerBitmaps();
void registerSplash();
void registerClips();
void registerMenus();
void registerRegistryScripts();

void registerProgramResources() {
    registerDialogs();
    registerImages();
    registerBitmaps();
    registerSplash();
    registerClips();
    registerMenus();
    registerRegistryScripts();
}

} // namespace resources
