#pragma once

#include <string>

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
    virtual int getDefaultLimit() = 0;
    virtual bool checkFileDrive(int value, IOMgmt::FileNamePtr& file, int other) = 0;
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
    int getDefaultLimit() override;
    bool checkFileDrive(int value, IOMgmt::FileNamePtr& file, int other) override;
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
