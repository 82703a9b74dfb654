/*
 * Routes a command id to its handler by walking the static command maps from the object's own
 * class towards its base classes.
 */
#include "toolkit/mvc/MvcCmdTarget.h"

namespace MvcMgmt {

constinit const MvcCmdMap MvcCmdTarget::commandMap{nullptr, MvcCmdTarget::commandEntries};
constinit const MvcCmdMapEntry MvcCmdTarget::commandEntries[] = {endOfCommandMap()};

bool MvcCmdTarget::onCmdMsg(unsigned id, int code, void* extra) {
    for (const MvcCmdMap* map = getCommandMap(); map != nullptr; map = map->baseMap) {
        for (const MvcCmdMapEntry* entry = map->entries; entry->signature != CmdSigEnd; ++entry) {
            // Both ends of the id range match: an entry for 5600 to 5655 takes 5655 but not 5656.
            if (entry->message != MvcCommandMessage || entry->code != code || id < entry->firstId ||
                id > entry->lastId)
                continue;
            switch (entry->signature) {
            case CmdSigPlain:
                entry->handler.plain(this);
                return true;
            case CmdSigWithId:
                entry->handler.withId(this, id);
                return true;
            case CmdSigAnswers:
                // An answer of false also ends the search; later entries and base maps are not
                // tried.
                return entry->handler.answers(this);
            default:
                return false;
            }
        }
    }
    return false;
}

} // namespace MvcMgmt
