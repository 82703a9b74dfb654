#include "shell/DDECommandParser.h"

#include <cstring>

#include "datatier/base/StringUtils.h"
#include "datatier/io/FileName.h"
#include "mainwindow/MavletPresentationModel.h"
#include "uibridge/RetailSessionManager.h"
#include "uibridge/RetailUserInterface.h"

namespace {

constexpr char DefaultDelimiters[] = ",)( \t";

// Where the next command may start: the earlier of " [" and " -" from the
// cursor on (the blank before it), or null when there is neither.
const char* nextCommandBlank(const char* cursor) {
    const char* bracket = std::strstr(cursor, " [");
    const char* dash = std::strstr(cursor, " -");
    if (bracket == nullptr)
        return dash;
    if (dash == nullptr)
        return bracket;
    return dash < bracket ? dash : bracket;
}

// The import format of the personal-finance program; the main model puts
// the format that program's integration reports in its place.
constexpr int MoneyImportFormat = 200;
constexpr char DefaultMoneyFile[] = "temp.mny";

} // namespace

DDECommandParser::DDECommandParser(const char* text) {
    if (text == nullptr)
        return;
    const char* cursor = text;
    skipBlanks(cursor);
    // A command that stands first is passed over when a bracket command
    // follows later in the text.
    if (const char* bracket = std::strstr(cursor, " [")) {
        const char* dash = std::strstr(cursor, " -");
        cursor = dash != nullptr && dash < bracket ? dash : bracket;
    }
    while (cursor != nullptr) {
        if (*cursor == '[') {
            if (!readBracketCommand(cursor))
                return;
        } else if (*cursor == '-') {
            if (!readDashCommand(cursor))
                return;
        }
        const char* blank = nextCommandBlank(cursor);
        cursor = blank != nullptr ? blank + 1 : nullptr;
    }
}

void DDECommandParser::skipBlanks(const char*& cursor) const {
    while (*cursor == ' ' || *cursor == '\t')
        ++cursor;
}

// A quoted token runs to the closing quote, and the cursor stops just past
// it; without a closing quote the token stays as it was and the cursor
// stops just past the opening one. Otherwise the token runs to the first
// delimiter (or the end), where the cursor stops before blanks are skipped.
void DDECommandParser::readToken(const char*& cursor, std::string& token, const char* delimiters) const {
    if (*cursor == '"') {
        ++cursor;
        const char* closing = std::strchr(cursor, '"');
        if (closing == nullptr)
            return;
        token.assign(cursor, closing);
        cursor = closing + 1;
        return;
    }
    const char* set = delimiters != nullptr ? delimiters : DefaultDelimiters;
    const std::size_t length = std::strcspn(cursor, set);
    token.assign(cursor, length);
    cursor += length;
    skipBlanks(cursor);
}

// The name ends at a closing bracket too, so that "[name]" is a command
// without arguments.
bool DDECommandParser::readBracketCommand(const char*& cursor) {
    ++cursor;
    skipBlanks(cursor);
    readToken(cursor, m_name, ",)( \t]");
    skipBlanks(cursor);
    if (*cursor == ']') {
        m_valid = true;
        return true;
    }
    if (*cursor != '(')
        return false;
    ++cursor;
    for (;;) {
        skipBlanks(cursor);
        if (*cursor == ')') {
            ++cursor;
            break;
        }
        if (*cursor == ']')
            return false;
        const char* before = cursor;
        std::string argument;
        readToken(cursor, argument);
        m_arguments.push_back(argument);
        skipBlanks(cursor);
        if (*cursor == ',') {
            ++cursor;
            if (*cursor == '\0')
                break;
        } else if (*cursor == ')') {
            ++cursor;
            break;
        } else if (*cursor == '\0') {
            break;
        } else if (cursor == before) {
            // A character no token can take ("[a(b(c)]"): reading on would
            // never get past it.
            return false;
        }
    }
    if (*cursor == ']')
        m_valid = true;
    return true;
}

// The name of a dash command runs to the first colon or to the end of the
// text, blanks included.
bool DDECommandParser::readDashCommand(const char*& cursor) {
    ++cursor;
    skipBlanks(cursor);
    readToken(cursor, m_name, ":");
    skipBlanks(cursor);
    if (*cursor == '\0') {
        m_valid = true;
        return true;
    }
    if (*cursor != ':')
        return false;
    ++cursor;
    for (;;) {
        skipBlanks(cursor);
        std::string argument;
        readToken(cursor, argument);
        m_arguments.push_back(argument);
        skipBlanks(cursor);
        if (*cursor == '\0') {
            m_valid = true;
            return true;
        }
        if (*cursor != ',')
            return false;
        ++cursor;
        if (*cursor == '\0')
            return true;
    }
}

// "MSMoneyImport" needs its file; without one it is taken like "money"
// without one, which names the default file after saying so.
bool MavletDDE::execute() {
    const bool moneyImport = Utils::MVStringUtils::stricmp(getName(), "MSMoneyImport") == 0;
    if (!moneyImport && Utils::MVStringUtils::stricmp(getName(), "money") != 0)
        return false;
    std::string file;
    if (!getArguments().empty()) {
        file = getArguments().front();
    } else {
        unsigned char answer = 1;
        UIBridgeMgmt::RetailSessionManager::getInstance()->getRetailUserInterface()->displayMessageParts(
            "Invalid command line parameter - no file name provided.\n",
            "Parameter syntax: -money:{fileName}\n", "\n", "About to start the Money Import Wizard", "", "",
            3, 2, answer, 0, "this param");
        file = DefaultMoneyFile;
    }
    m_model->importData(MoneyImportFormat, IOMgmt::FileNamePtr(new IOMgmt::FileName(file)));
    return true;
}
