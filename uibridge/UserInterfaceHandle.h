#pragma once

#include "datatier/callbacks/UserInterface.h"
#include "uibridge/GenericOperations.h"

namespace UIBridgeMgmt {

class UserInterfaceImp;

// The handle the data tier holds: every call goes on unchanged to the
// implementation given by setImplementation (not owned, never checked).
class UserInterfaceHandle : public UserInterface, public ForwardedGenericOperations {
public:
    UserInterfaceHandle() : ForwardedGenericOperations(nullptr) {}
    UserInterfaceHandle(const UserInterfaceHandle&) = delete;
    UserInterfaceHandle& operator=(const UserInterfaceHandle&) = delete;

    void setImplementation(UserInterfaceImp* implementation);
    UserInterfaceImp* getImplementation() const { return m_implementation; }

    // The data tier's call-backs; the generic operations go on unchanged too.
    void displayMessage(const std::string& text, unsigned char messageType, unsigned char defaultButton,
                        unsigned char& answer, int value, const std::string& helpKey) override;
    bool askSaveExistingReturn(DataMgmt::TaxDataStoreHandle& store, int flag) override;
    void updateMainWindowTitle() override;
    // There is no field-edit dialog yet: the entry stays as it was.
    bool editField(unsigned firstPage, DataMgmt::TaxDataStoreHandle& store, DataMgmt::FormFieldHandle& field,
                   bool* hasNewValue, std::string& newValue, bool* markedTentative, bool* hasItemizedList,
                   std::vector<ItemizedListItem>* items, std::string* listTitle, bool* listCarried) override;
    void setCurrentForm(const Primitives::MVImmutableFormIdentifier& form) override;
    void setCurrentFormCopy(std::int16_t copy) override;
    void setCurrentField(const Primitives::MVImmutableIdentifier& field) override;
    Primitives::MVImmutableFormIdentifier getCurrentForm() const override;
    std::int16_t getCurrentFormCopy() const override;
    Primitives::MVImmutableIdentifier getCurrentField() const override;
    bool isAutoSaveActive();
    int enableAutoSave();
    void disableAutoSave();
    void exitApplication();

private:
    UserInterfaceImp* m_implementation = nullptr;
};

} // namespace UIBridgeMgmt
