#include "resources/ProgramResources.h"

namespace resources {

void registerDialogs();
void registerImages();

void registerProgramResources() {
    registerDialogs();
    registerImages();
}

} // namespace resources
