#pragma once

#include "uibridge/GenericUserInterfaceImp.h"

namespace UIBridgeMgmt {

class ModelessDisplayDialog;

// The program's generic user-interface services on the window system.
// Every box and dialog is owned by the window that has the keyboard focus.
class UIGenericBridgeImp : public GenericUserInterfaceImp {
public:
    UIGenericBridgeImp() = default;
    // Closes the wait window when one is still open.
    ~UIGenericBridgeImp() override;

    void displayMessageParts(const char* part1, const char* part2, const char* part3, const char* part4,
                             const char* part5, const char* part6, unsigned char messageType,
                             unsigned char defaultButton, unsigned char& answer, int value,
                             const std::string& helpKey) override;
    // Types 4 ("Self or Spouse") and 5 ("Calculated Entry") show nothing and
    // answer 0. Default button 2 or 3 makes that button the default.
    void displayMessage(const std::string& text, unsigned char messageType, unsigned char defaultButton,
                        unsigned char& answer, int value, const std::string& helpKey) override;
    // Button kind 1 Yes/No, 2 OK/Cancel, 6 Retry/Cancel, 9 Yes/No/Cancel,
    // others OK; kinds 131 and 132 show nothing and answer false.
    bool showMessageBox(const std::string& text, const std::string& caption, unsigned char buttonKind,
                        int value) override;
    std::int16_t getInput(std::string& text, const char* prompt, const char* caption, unsigned char inputKind,
                          std::int16_t minimum, std::int16_t maximum) override;
    // Icon 0 is the calculator, 1 the question mark, any other value an icon
    // resource of its own.
    void showThreeButtonDialog(int messageId, int icon, const char* caption, const char* message,
                               const char* checkBoxText, int defaultButton, const char* firstText,
                               const char* secondText, const char* cancelText, int* result,
                               const std::string& helpKey) override;
    int showOptionDialog(int icon, const char* caption, const char* message, const char* optionA,
                         unsigned char optionAEnabled, const char* optionB, unsigned char optionBEnabled,
                         int optionBSelected, const std::string& helpKey) override;
    int selectFromList(std::vector<std::string>& items, const char* caption, const char* okText, int sorted,
                       const std::string& helpKey) override;
    bool selectManyFromList(std::vector<std::string>& items, const char* caption, const char* okText,
                            int sorted, std::deque<bool>& chosen, const std::string& helpKey) override;
    // The pattern "txt", ".txt" or "*.txt" (or a whole filter holding "||")
    // with its description; a save dialog also offers all files.
    bool getFileName(const char* title, const char* filterDescription, const char* pattern,
                     IOMgmt::FileNamePtr& file, const char* initialName, unsigned char open) override;
    // An open wait window is only restored (its text stays). The wait
    // holds the thread without processing messages.
    bool showModelessDisplay(const char* text, const char* caption, std::int16_t style,
                             int milliseconds) override;
    bool closeModelessDisplay() override;
    int getDefaultLimit() override { return 50; }
    // Empty when the system gives the null GUID.
    std::string createGUIDString(bool withBraces) override;
    // With the setting "ui_allow_AE_server_override" (a diagnostic switch,
    // "0" by default) the user may supply the answer file by hand. Kinds 1
    // and 2 are true only for a 2xx answer; other kinds send nothing and
    // are true.
    bool requestAutoEntryFile(std::int16_t kind, const IOMgmt::FileNamePtr& request,
                              const IOMgmt::FileNamePtr& answer) override;
    bool postAutoEntryRequest(const std::string& request, const IOMgmt::FileNamePtr& answer) override;
    // A failed fetch removes the answer file.
    bool checkInternetConnection(std::string url, const IOMgmt::FileNamePtr& answer) override;
    void openInBrowser(std::string url) override;
    // Every file is accepted.
    bool checkFileDrive(int, IOMgmt::FileNamePtr&, int) override { return true; }
    // The companion program by its full path, "/free" and the argument text
    // each as one argument of their own; false when it did not start.
    bool launchCompanionProgram(int value, const std::string& arguments, unsigned char freeSwitch) override;
    bool isProductSiteReachable() override;

    IOMgmt::FileNamePtr getCompanionProgramPath() const;

private:
    // What comes before every Auto Entry exchange: the diagnostic switch,
    // then the Internet check. False when nothing is to be sent; result is
    // then the exchange's answer.
    bool readyForAutoEntry(const IOMgmt::FileNamePtr& answer, bool& result);
    // Posts the request's text as "icedata" and stores the reply.
    bool postIcedata(const std::string& request, const IOMgmt::FileNamePtr& answer);

    ModelessDisplayDialog* m_modelessDisplay = nullptr;
};

} // namespace UIBridgeMgmt
