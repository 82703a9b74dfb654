#pragma once

// Helpers of the tests of data stores kept in return files: a user
// interface that answers the return-file dialogs from a script, an
// observer that records the data tier's messages, and comparisons of whole
// stores.

#include <string>
#include <vector>

#include "DataTierTest.h"
#include "core/mvc/MvcObserver.h"
#include "datatier/callbacks/UserInterface.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"

namespace datatiertest {

class ScriptedFileDialogs : public UIBridgeMgmt::UserInterface {
public:
    void displayMessage(const std::string& text, unsigned char, unsigned char, unsigned char& answer, int,
                        const std::string&) override;
    bool editField(unsigned, DataMgmt::TaxDataStoreHandle&, DataMgmt::FormFieldHandle&, bool*, std::string&,
                   bool*, bool*, std::vector<UIBridgeMgmt::ItemizedListItem>*, std::string*, bool*) override {
        return false;
    }
    // Answers the file to open ("" cancels).
    bool openTaxReturn(DataMgmt::TaxDataStoreHandle& store, Primitives::TaxDataStoreIDPtr& chosen,
                       int flag) override;
    // Answers the file to save to ("" cancels).
    bool saveReturnAs(DataMgmt::TaxDataStoreHandle& store, Primitives::TaxDataStoreIDPtr& file,
                      std::string proposedName, int value, bool autoSaveAs) override;
    // Answers the next of setPasswords (none left: cancels).
    bool setReturnPassword(DataMgmt::TaxDataStoreHandle& store, std::string& password) override;
    // Tries the passwords in turn, as the password dialog does, up to three.
    bool verifyFilePassword(DataMgmt::TaxDataStoreHandle& store) override;
    bool askSaveExistingReturn(DataMgmt::TaxDataStoreHandle& store, int flag) override;
    // Records the text (as shown) and answers the next of threeButtonAnswers
    // (none left: the third button, which stands for Cancel).
    void showThreeButtonDialog(int, int, const std::string& title, const std::string& text,
                               const std::string&, int, const std::string&, const std::string&,
                               const std::string&, int& answer, const std::string&) override;
    void updateMainWindowTitle() override { ++titleUpdates; }
    void clearRecentForms() override { ++recentFormsCleared; }
    // Records "form.copy" of a deleted copy, with "moved" when the later
    // copies were numbered one lower and "kept" when they kept their places.
    int removeRecentFormCopy(int, Primitives::MVImmutableFormIdentifier& form, std::int16_t copy,
                             bool laterCopiesMoved) override {
        recentFormCopiesRemoved.push_back(std::to_string(form.getImmutableID()) + "." + std::to_string(copy) +
                                          (laterCopiesMoved ? " moved" : " kept"));
        return 0;
    }

    std::string fileToOpen;
    std::string fileToSaveAs;
    std::vector<std::string> setPasswords;
    std::vector<std::string> filePasswords;
    bool saveAnswer = true;
    unsigned char messageAnswer = 1; // what every message box is answered (1: OK or Yes)
    std::vector<int> threeButtonAnswers;

    std::vector<std::string> shown;
    std::vector<std::string> asked; // the dialogs, by call-back name
    int titleUpdates = 0;
    int recentFormsCleared = 0;
    std::vector<std::string> recentFormCopiesRemoved;
};

// A program with its settings and the scripted dialogs installed.
class StoreTest : public InstalledTest {
protected:
    void SetUp() override;

    static DataMgmt::TaxDataMgrHandle& manager();
    static DataMgmt::TaxDataStoreHandle openStore();

    ScriptedFileDialogs ui;
};

// The identity of a return file of this program.
Primitives::TaxDataStoreIDPtr fileId(const std::string& path);

// The names of the files in the folder of a file (a Windows path), sorted;
// the lock files that mark a return open ("<name>.~lock", gone once no copy
// has it open) left out.
std::vector<std::string> filesBeside(const std::string& path);

// What an observer saw: the message's id and, for a store message, its store.
struct SeenMessage {
    short id;
    DataMgmt::TaxDataStoreHandle store;
};

class MessageRecorder : public MvcMgmt::MvcObserver {
public:
    explicit MessageRecorder(std::vector<short> ids);
    ~MessageRecorder() override;
    void update(MvcMgmt::MvcSubject* subject, const MvcMgmt::MvcMessagePtr& message) override;
    std::vector<short> ids() const;

    std::vector<SeenMessage> seen;

private:
    std::vector<short> m_ids;
};

// Fills the return of the installed catalog with entries on several forms
// and copies, every field mark, an itemized list, per-return and per-copy
// properties, and texts XML cannot carry as they are; its lines figured, as
// the program keeps a return.
void fillSampleReturn(DataMgmt::TaxDataStoreHandle& store);

// Expects both stores to hold the same returns, forms, copies, fields with
// their values, marks and lists, and properties.
void expectSameStores(const DataMgmt::TaxDataStoreHandle& expected,
                      const DataMgmt::TaxDataStoreHandle& actual);

} // namespace datatiertest
