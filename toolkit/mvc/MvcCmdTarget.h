#pragma once

namespace MvcMgmt {

class MvcCmdTarget;

// The window message every command-map entry answers.
constexpr int MvcCommandMessage = 273; // WM_COMMAND

// How an entry calls its handler. The values are the map's own encoding.
constexpr int CmdSigEnd = 0;      // ends a table
constexpr int CmdSigPlain = 12;   // void handler(): handled
constexpr int CmdSigWithId = 13;  // void handler(unsigned id): handled
constexpr int CmdSigAnswers = 35; // bool handler(): handled when it answers true

// A handler of the target class, called on the target object; the entry's
// signature says which member is set. Each is a small function made by the
// entry helpers below, which turns the MvcCmdTarget back into the target
// class (the pointer adjustment) and calls the member function.
union MvcCmdHandler {
    void (*plain)(MvcCmdTarget*);
    void (*withId)(MvcCmdTarget*, unsigned);
    bool (*answers)(MvcCmdTarget*);
};

// One entry: command messages with this notification code and an id from
// firstId to lastId (inclusive) go to the handler.
struct MvcCmdMapEntry {
    int message;
    int code;
    unsigned firstId;
    unsigned lastId;
    int signature;
    MvcCmdHandler handler;
};

// A class's command map: its entry table (ended by an entry of signature 0)
// and the map of its base class (null for MvcCmdTarget's own).
struct MvcCmdMap {
    const MvcCmdMap* baseMap;
    const MvcCmdMapEntry* entries;
};

// Something that receives command ids through a static command map per
// class. The first matching entry in the class's table, then in its base
// classes' tables, decides.
class MvcCmdTarget {
public:
    static const MvcCmdMap commandMap;

    virtual ~MvcCmdTarget() = default;
    virtual bool onCmdMsg(unsigned id, int code, void* extra);
    virtual const MvcCmdMap* getCommandMap() const { return &commandMap; }

private:
    static const MvcCmdMapEntry commandEntries[];
};

namespace CmdMapDetail {

template <auto Handler, class Target>
constexpr MvcCmdMapEntry entry(void (Target::*)(), unsigned firstId, unsigned lastId, int code) {
    MvcCmdMapEntry made{MvcCommandMessage, code, firstId, lastId, CmdSigPlain, {}};
    made.handler.plain = [](MvcCmdTarget* target) { (static_cast<Target*>(target)->*Handler)(); };
    return made;
}

template <auto Handler, class Target>
constexpr MvcCmdMapEntry entry(void (Target::*)(unsigned), unsigned firstId, unsigned lastId, int code) {
    MvcCmdMapEntry made{MvcCommandMessage, code, firstId, lastId, CmdSigWithId, {}};
    made.handler.withId = [](MvcCmdTarget* target, unsigned id) {
        (static_cast<Target*>(target)->*Handler)(id);
    };
    return made;
}

template <auto Handler, class Target>
constexpr MvcCmdMapEntry entry(bool (Target::*)(), unsigned firstId, unsigned lastId, int code) {
    MvcCmdMapEntry made{MvcCommandMessage, code, firstId, lastId, CmdSigAnswers, {}};
    made.handler.answers = [](MvcCmdTarget* target) { return (static_cast<Target*>(target)->*Handler)(); };
    return made;
}

} // namespace CmdMapDetail

// Entries for a table, the handler's type choosing the signature: a member
// function of the target class taking nothing, taking the command id
// (unsigned), or answering whether it handled the command (bool). It may be
// private, since the table is a member of that class. The code is the
// notification code; menu and button commands have 0. The tables are
// constants built by the compiler, so they exist before any code runs.
template <auto Handler> constexpr MvcCmdMapEntry onCommand(unsigned id, int code = 0) {
    return CmdMapDetail::entry<Handler>(Handler, id, id, code);
}

template <auto Handler>
constexpr MvcCmdMapEntry onCommandRange(unsigned firstId, unsigned lastId, int code = 0) {
    return CmdMapDetail::entry<Handler>(Handler, firstId, lastId, code);
}

constexpr MvcCmdMapEntry endOfCommandMap() {
    return MvcCmdMapEntry{0, 0, 0, 0, CmdSigEnd, {}};
}

} // namespace MvcMgmt

// Declares the command map of a class derived from MvcCmdTarget. Put it in
// the class body; it leaves the access public. Define the map in the source
// file, naming the base class whose map is searched next, and end the table
// with endOfCommandMap():
//
//     MVC_COMMAND_MAP(ReportController, MvcMgmt::MvcController) = {
//         MvcMgmt::onCommand<&ReportController::printReport>(6029),
//         MvcMgmt::onCommandRange<&ReportController::selectTab>(5600, 5655),
//         MvcMgmt::endOfCommandMap(),
//     };
#define MVC_DECLARE_COMMAND_MAP()                                                                            \
public:                                                                                                      \
    static const ::MvcMgmt::MvcCmdMap commandMap;                                                            \
    const ::MvcMgmt::MvcCmdMap* getCommandMap() const override {                                             \
        return &commandMap;                                                                                  \
    }                                                                                                        \
    static const ::MvcMgmt::MvcCmdMapEntry commandEntries[]

#define MVC_COMMAND_MAP(Class, BaseClass)                                                                    \
    constinit const ::MvcMgmt::MvcCmdMap Class::commandMap{&BaseClass::commandMap, Class::commandEntries};   \
    constinit const ::MvcMgmt::MvcCmdMapEntry Class::commandEntries[]
