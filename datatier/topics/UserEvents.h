#pragma once

#include "datatier/base/Primitives.h"

namespace TopicMgmt {

// The user events of the interview: the command ids of page buttons (an HTML
// button's title, a glyph page's button), passed back to the data tier when
// the user presses one. Page-specific events number from 100 up.
extern const Primitives::MVImmutableIdentifier kUserEvent_NEXT;
extern const Primitives::MVImmutableIdentifier kUserEvent_BACK;
extern const Primitives::MVImmutableIdentifier kUserEvent_BEGIN;
extern const Primitives::MVImmutableIdentifier kUserEvent_ADD;
extern const Primitives::MVImmutableIdentifier kUserEvent_EDIT;
extern const Primitives::MVImmutableIdentifier kUserEvent_DELETE;
extern const Primitives::MVImmutableIdentifier kUserEvent_CREATE_NEW_RETURN;
extern const Primitives::MVImmutableIdentifier kUserEvent_IMPORT_LAST_YEAR_S_DATA;

} // namespace TopicMgmt
