// The creators of the standard controls and bitmap buttons, whose Win32 peers are not part of the
// toolkit yet: asking for one is an error. This file goes when those
// controls come with creators of their own.

#include "datatier/base/MavletException.h"
#include "toolkit/controls/win/WinControlFactory.h"

namespace ControlMgmtImp {

namespace {

// The [[noreturn]] mark lets each creator below end without a return statement although it has a
// pointer to return. It must stay true: if this function could come back, the creators would run
// off their end, which is undefined behaviour.
[[noreturn]] void notAvailable(const char* method) {
    // Only the method name varies from call to call, so it is the one part of the exception that
    // tells which control was asked for. Each creator has to pass its own name.
    throw Exceptions::MavletException("This kind of control is not available.", "WinControlFactory", method);
}

} // namespace

// These creators define the same WinControlFactory members as WinControlFactoryStandard.cpp, so a
// program can link only one of the two files; with both, the linker finds each member twice.
ControlMgmt::DIBButtonImp* WinControlFactory::createDIBButtonImp(std::string, unsigned short,
                                                                 ControlMgmt::Viewport*) {
    notAvailable("createDIBButtonImp");
}

// The parameters stay unnamed because nothing reads them, but their types and order must match the
// class declaration, or this would no longer define the declared member.
ControlMgmt::DIBLabelButtonImp* WinControlFactory::createDIBLabelButtonImp(std::string, std::string,
                                                                           unsigned short, unsigned short,
                                                                           unsigned short, unsigned short,
                                                                           ControlMgmt::Viewport*) {
    notAvailable("createDIBLabelButtonImp");
}

// Throws whatever the listener and the alignment flag are; no argument is looked at before the
// exception, so a null parent gives the same result as a real one.
ControlMgmt::EditBoxImp* WinControlFactory::createMaskedEditBoxImp(unsigned short, ControlMgmt::Viewport*,
                                                                   MvcMgmt::MvcComponent*, bool) {
    notAvailable("createMaskedEditBoxImp");
}

ControlMgmt::EditBoxImp* WinControlFactory::createEditBoxImp(unsigned short, ControlMgmt::Viewport*) {
    notAvailable("createEditBoxImp");
}

ControlMgmt::EditBoxImp* WinControlFactory::createNoBorderEditBoxImp(unsigned short, ControlMgmt::Viewport*) {
    notAvailable("createNoBorderEditBoxImp");
}

ControlMgmt::EditBoxImp* WinControlFactory::createPasswordEditBoxImp(unsigned short, ControlMgmt::Viewport*) {
    notAvailable("createPasswordEditBoxImp");
}

// A caller never gets a null pointer from here to test for; the exception is the only outcome.
ControlMgmt::EditBoxImp* WinControlFactory::createMultiLineEditBoxImp(unsigned short, ControlMgmt::Viewport*,
                                                                      bool) {
    notAvailable("createMultiLineEditBoxImp");
}

ControlMgmt::CheckBoxImp* WinControlFactory::createCheckBoxImp(unsigned short, ControlMgmt::Viewport*) {
    notAvailable("createCheckBoxImp");
}

ControlMgmt::CheckBoxImp* WinControlFactory::createFieldCheckBoxImp(unsigned short, ControlMgmt::Viewport*) {
    notAvailable("createFieldCheckBoxImp");
}

ControlMgmt::RadioButtonImp* WinControlFactory::createRadioButtonImp(unsigned short, ControlMgmt::Viewport*) {
    notAvailable("createRadioButtonImp");
}

ControlMgmt::RadioButtonImp* WinControlFactory::createFieldRadioButtonImp(unsigned short,
                                                                          ControlMgmt::Viewport*) {
    notAvailable("createFieldRadioButtonImp");
}

ControlMgmt::ColorBoxImp* WinControlFactory::createColorBoxImp(unsigned short, ControlMgmt::Viewport*) {
    notAvailable("createColorBoxImp");
}

// Sorted and unsorted lists fail alike, since the flag is not read.
ControlMgmt::ListBoxImp* WinControlFactory::createListBoxImp(unsigned short, ControlMgmt::Viewport*, bool) {
    notAvailable("createListBoxImp");
}

ControlMgmt::ListBoxImp* WinControlFactory::createOwnerDrawnListBoxImp(unsigned short, ControlMgmt::Viewport*,
                                                                       MvcMgmt::MvcComponent*) {
    notAvailable("createOwnerDrawnListBoxImp");
}

ControlMgmt::TopicListBoxImp* WinControlFactory::createTopicListBoxImp(unsigned short, ControlMgmt::Viewport*,
                                                                       MvcMgmt::MvcComponent*) {
    notAvailable("createTopicListBoxImp");
}

ControlMgmt::ToggleListBoxImp*
WinControlFactory::createToggleListBoxImp(unsigned short, ControlMgmt::Viewport*, MvcMgmt::MvcComponent*) {
    notAvailable("createToggleListBoxImp");
}

// Throws by itself and does not go through createToggleListBoxImp, as the working creator does, so
// the exception names the method that the caller used.
ControlMgmt::ToggleListBoxImp* WinControlFactory::createPlainToggleListBoxImp(unsigned short,
                                                                              ControlMgmt::Viewport*) {
    notAvailable("createPlainToggleListBoxImp");
}

ControlMgmt::ComboBoxImp* WinControlFactory::createComboBoxImp(unsigned short, ControlMgmt::Viewport*,
                                                               MvcMgmt::MvcComponent*, bool) {
    notAvailable("createComboBoxImp");
}

// No window or peer object has been made when the exception leaves, so the caller has nothing to
// release.
ControlMgmt::ComboBoxImp* WinControlFactory::createOwnerDrawnComboBoxImp(unsigned short,
                                                                         ControlMgmt::Viewport*,
                                                                         MvcMgmt::MvcComponent*) {
    notAvailable("createOwnerDrawnComboBoxImp");
}

} // namespace ControlMgmtImp
