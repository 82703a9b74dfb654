#include "resources/ProgramResources.h"

namespace resources {

void registerDialogs();
void registerImages();
void registerBitmaps();

void registerProgramResources() {
    registerDialogs();
    registerImages();
    registerBitmaps();
}

} // namespace resources
