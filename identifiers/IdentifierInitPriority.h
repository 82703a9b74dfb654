#pragma once

// When the identifier constants are built.
//
// The form constants (FormIds.h) and the field-identifier records
// (FieldIdTables.h) are global objects that other modules may copy from their
// own start-up initialisers (the review wizard keeps a copy of FormIds::Form92).
// Such a copy must see a built constant, so the whole set has to be built
// before any ordinary start-up initialiser of the program runs.
//
// How the build guarantees it: every constant is defined in the one generated
// translation unit IdentifierConstants.cpp with the GNU attribute
// init_priority at this priority. The compiler puts the start-up code of a
// prioritised object in a section named after its priority (.init_array.01000
// with GCC), and the linker's default script sorts those sections by priority
// ahead of the plain .init_array that holds every unprioritised initialiser.
// The sorting is done on the sections of the final link, so it holds whatever
// the link order and for objects taken from a static library. Within one
// translation unit and one priority the objects are built in definition order,
// so the sequence is the form constants by ascending id, then records 1 to 24,
// uninterrupted. Each object registers its destruction with atexit as soon as
// it is built, so exit destroys the set in reverse, after every ordinary global
// object.
//
// A start-up initialiser may therefore copy a constant as long as it carries no
// init_priority of its own, or one greater than this. Nothing that runs at a
// smaller priority may touch the constants.
#define MAVLET_IDENTIFIERS_INIT_PRIORITY 1000
