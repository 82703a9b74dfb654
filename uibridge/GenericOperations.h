#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "datatier/io/FileName.h"

namespace UIBridgeMgmt {

// The generic user-interface operations, in their common order. The
// generic implementation carries them out; the data tier's and the shell's
// handles and implementations each offer them too and hand every call,
// unchanged, to the next one in line.
class GenericOperations {
public:
    virtual ~GenericOperations() = default;

    // Joins the six pieces and shows them as displayMessage does.
    virtual void displayMessageParts(const char* part1, const char* part2, const char* part3,
                                     const char* part4, const char* part5, const char* part6,
                                     unsigned char messageType, unsigned char defaultButton,
                                     unsigned char& answer, int value, const std::string& helpKey) = 0;
    // A message box of the given type; the button pressed comes back as an
    // answer code (for a Yes/No/Cancel question: 1 Yes, 2 No, 3 Cancel).
    virtual void displayMessage(const std::string& text, unsigned char messageType,
                                unsigned char defaultButton, unsigned char& answer, int value,
                                const std::string& helpKey) = 0;
    // A plain message box; true for OK, Yes and Retry.
    virtual bool showMessageBox(const std::string& text, const std::string& caption, unsigned char buttonKind,
                                int value) = 0;
    // The input dialog: text holds the initial text and receives the accepted
    // one. Kinds 1 and 2 take a number from minimum to maximum; for the other
    // kinds minimum is the longest text (0: no limit of its own). 1 OK, 2 Cancel.
    virtual std::int16_t getInput(std::string& text, const char* prompt, const char* caption,
                                  unsigned char inputKind, std::int16_t minimum, std::int16_t maximum) = 0;
    // A question with up to three buttons and "Don't show this message
    // again" for message ids 0 to 2; result gets 0, 1 or 2 (Cancel), and is
    // left alone when the user asked not to see the question again.
    virtual void showThreeButtonDialog(int messageId, int icon, const char* caption, const char* message,
                                       const char* checkBoxText, int defaultButton, const char* firstText,
                                       const char* secondText, const char* cancelText, int* result,
                                       const std::string& helpKey) = 0;
    // Two options: 0 for A, 1 for B, -1 when the dialog did not end with OK.
    virtual int showOptionDialog(int icon, const char* caption, const char* message, const char* optionA,
                                 unsigned char optionAEnabled, const char* optionB,
                                 unsigned char optionBEnabled, int optionBSelected,
                                 const std::string& helpKey) = 0;
    // One item of the list: its index in items, -1 when cancelled.
    virtual int selectFromList(std::vector<std::string>& items, const char* caption, const char* okText,
                               int sorted, const std::string& helpKey) = 0;
    // Several items: chosen ends with one flag per item; true on OK.
    virtual bool selectManyFromList(std::vector<std::string>& items, const char* caption, const char* okText,
                                    int sorted, std::deque<bool>& chosen, const std::string& helpKey) = 0;
    // The standard open (open 1) or save (open 0) dialog. file names the
    // initial folder and receives the chosen file; true when one was chosen.
    virtual bool getFileName(const char* title, const char* filterDescription, const char* pattern,
                             IOMgmt::FileNamePtr& file, const char* initialName, unsigned char open) = 0;
    // The one modeless wait window (style 0 no caption, 1 caption, 2 caption
    // and Cancel), then a wait of the given time; always true.
    virtual bool showModelessDisplay(const char* text, const char* caption, std::int16_t style,
                                     int milliseconds) = 0;
    // Closes it; always false.
    virtual bool closeModelessDisplay() = 0;
    virtual int getDefaultLimit() = 0;
    // A new GUID as 32 hexadecimal digits, or with braces and dashes.
    virtual std::string createGUIDString(bool withBraces) = 0;
    // The Auto Entry exchange with a partner: kind 0 posts the request file
    // and stores the answer, kinds 1 and 2 fetch the partner lists.
    virtual bool requestAutoEntryFile(std::int16_t kind, const IOMgmt::FileNamePtr& request,
                                      const IOMgmt::FileNamePtr& answer) = 0;
    // Kind 0 with the request's text in hand: the request (it holds the
    // user's password) is posted from memory and never written to disk.
    virtual bool postAutoEntryRequest(const std::string& request, const IOMgmt::FileNamePtr& answer) = 0;
    // Fetches the URL into the file; true for a 2xx status.
    virtual bool checkInternetConnection(std::string url, const IOMgmt::FileNamePtr& answer) = 0;
    virtual void openInBrowser(std::string url) = 0;
    virtual bool checkFileDrive(int value, IOMgmt::FileNamePtr& file, int other) = 0;
    // Starts the companion program with the argument (and "/free").
    virtual bool launchCompanionProgram(int value, const std::string& arguments,
                                        unsigned char freeSwitch) = 0;
    virtual bool isProductSiteReachable() = 0;
    // The MD5 digest of the text or of the file's bytes, in Base64 with a
    // terminating zero, into a 32-byte buffer.
    virtual void computeTextDigest(const std::string& text, char output[32]) = 0;
    virtual void computeFileDigest(const IOMgmt::FileNamePtr& file, char output[32]) = 0;
    // The AutoSave interval in minutes (-1: off).
    virtual int getAutoSaveInterval() = 0;
    virtual void setAutoSaveInterval(int minutes) = 0;
    // True when AutoSave does not exist yet or is off.
    virtual bool isAutoSaveOff() = 0;
};

// Hands every generic operation to the next one in line (not owned).
class ForwardedGenericOperations : public GenericOperations {
public:
    void displayMessageParts(const char* part1, const char* part2, const char* part3, const char* part4,
                             const char* part5, const char* part6, unsigned char messageType,
                             unsigned char defaultButton, unsigned char& answer, int value,
                             const std::string& helpKey) override;
    void displayMessage(const std::string& text, unsigned char messageType, unsigned char defaultButton,
                        unsigned char& answer, int value, const std::string& helpKey) override;
    bool showMessageBox(const std::string& text, const std::string& caption, unsigned char buttonKind,
                        int value) override;
    std::int16_t getInput(std::string& text, const char* prompt, const char* caption, unsigned char inputKind,
                          std::int16_t minimum, std::int16_t maximum) override;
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
    bool getFileName(const char* title, const char* filterDescription, const char* pattern,
                     IOMgmt::FileNamePtr& file, const char* initialName, unsigned char open) override;
    bool showModelessDisplay(const char* text, const char* caption, std::int16_t style,
                             int milliseconds) override;
    bool closeModelessDisplay() override;
    int getDefaultLimit() override;
    std::string createGUIDString(bool withBraces) override;
    bool requestAutoEntryFile(std::int16_t kind, const IOMgmt::FileNamePtr& request,
                              const IOMgmt::FileNamePtr& answer) override;
    bool postAutoEntryRequest(const std::string& request, const IOMgmt::FileNamePtr& answer) override;
    bool checkInternetConnection(std::string url, const IOMgmt::FileNamePtr& answer) override;
    void openInBrowser(std::string url) override;
    bool checkFileDrive(int value, IOMgmt::FileNamePtr& file, int other) override;
    bool launchCompanionProgram(int value, const std::string& arguments, unsigned char freeSwitch) override;
    bool isProductSiteReachable() override;
    void computeTextDigest(const std::string& text, char output[32]) override;
    void computeFileDigest(const IOMgmt::FileNamePtr& file, char output[32]) override;
    int getAutoSaveInterval() override;
    void setAutoSaveInterval(int minutes) override;
    bool isAutoSaveOff() override;

protected:
    explicit ForwardedGenericOperations(GenericOperations* next) : m_next(next) {}
    void setNextGenericOperations(GenericOperations* next) { m_next = next; }

private:
    GenericOperations* m_next;
};

} // namespace UIBridgeMgmt
