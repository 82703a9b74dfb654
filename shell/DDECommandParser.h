#pragma once

// The commands another copy of the program, or another program, hands to
// the running copy by DDE (and that the program's own command line may
// carry): a name with its arguments, either in brackets and parentheses
// ("[MSMoneyImport(C:\Data\x.mny)]") or after a dash and a colon
// ("-money:C:\Data\x.mny"). A parser reads the text when it is made and is
// valid once a complete command was read; with several commands in one text
// the name is the last one's and the arguments of all of them accumulate.

#include <string>
#include <vector>

namespace UIMgmt {
class MavletPresentationModel;
}

class DDECommandParser {
public:
    explicit DDECommandParser(const char* text);
    virtual ~DDECommandParser() = default;

    bool isValid() const { return m_valid; }
    const std::string& getName() const { return m_name; }
    const std::vector<std::string>& getArguments() const { return m_arguments; }

    // Carries the command out; true when it was one this parser knows.
    virtual bool execute() { return false; }

protected:
    // Steps over spaces and tabs.
    void skipBlanks(const char*& cursor) const;
    // A token up to the first of the delimiters (by default ",)( \t"), or a
    // text in double quotes. See the definition for where the cursor ends.
    void readToken(const char*& cursor, std::string& token, const char* delimiters = nullptr) const;

private:
    // False when the whole parse must stop.
    bool readBracketCommand(const char*& cursor);
    bool readDashCommand(const char*& cursor);

    std::string m_name = "unknown";
    std::vector<std::string> m_arguments;
    bool m_valid = false;
};

// The program's two commands, both of which start the import of the
// personal-finance program's data: "money" (its file optional) and
// "MSMoneyImport" (its file required). Names compare without case.
class MavletDDE : public DDECommandParser {
public:
    MavletDDE(const char* text, UIMgmt::MavletPresentationModel* model)
        : DDECommandParser(text), m_model(model) {}

    bool execute() override;

private:
    UIMgmt::MavletPresentationModel* m_model;
};
