/*
 * Defines the eight shared event ids, numbered 1 to 8. The header must stay included, because its
 * extern declarations give these namespace-scope constants external linkage.
 */
#include "datatier/topics/UserEvents.h"

namespace TopicMgmt {

const Primitives::MVImmutableIdentifier kUserEvent_NEXT(1);
const Primitives::MVImmutableIdentifier kUserEvent_BACK(2);
const Primitives::MVImmutableIdentifier kUserEvent_BEGIN(3);
const Primitives::MVImmutableIdentifier kUserEvent_ADD(4);
const Primitives::MVImmutableIdentifier kUserEvent_EDIT(5);
const Primitives::MVImmutableIdentifier kUserEvent_DELETE(6);
const Primitives::MVImmutableIdentifier kUserEvent_CREATE_NEW_RETURN(7);
const Primitives::MVImmutableIdentifier kUserEvent_IMPORT_LAST_YEAR_S_DATA(8);

} // namespace TopicMgmt
