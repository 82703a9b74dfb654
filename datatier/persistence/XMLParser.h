#pragma once

#include <string>
#include <vector>

#include "datatier/io/FileName.h"

namespace PersistanceMgmt {

// The program's reader and writer of its own small XML files (requests and
// replies of the online services, partner lists, summaries).
//
// Writing builds a well-formed document whatever it is given: texts are
// escaped, except that an "&" already starting an entity ("&amp;", "&lt;",
// "&gt;", "&quot;", "&apos;", or a character reference "&#...;" of a
// character XML allows) is kept, so texts escaped beforehand are not escaped
// twice; characters XML cannot hold are left out; tags still open at close
// are closed. Texts are Windows-1252 and the document says so. The file is
// written at close, under a unique owner-only name beside it first and then
// moved over the old one (WholeFile.h).
//
// Reading works on the file's text as it stands, element by name and
// occurrence, and gives element contents raw (entities and inner tags as
// written); translateSpecialChars decodes a text taken that way.
class XMLParser {
public:
    enum OpenMode { kRead = 1, kWrite = 2 };

    XMLParser();
    // Closes the file; a write that cannot be finished here is lost silently.
    ~XMLParser();
    XMLParser(const XMLParser&) = delete;
    XMLParser& operator=(const XMLParser&) = delete;

    // Read: loads the whole file; false when it cannot be read. Write:
    // false when the file's folder cannot take a new file. Closes first
    // what was open.
    bool open(const IOMgmt::FileNamePtr& file, int mode);
    // Ends a read, or writes the document; throws MavletException when the
    // written file cannot be stored (the old file then stays).
    void close();
    // A document written into memory only (nothing of it reaches the disk):
    // openText starts it in write mode, closeText closes the elements still
    // open and hands the text over. Closing it any other way drops it.
    void openText();
    std::string closeText();

    // The XML declaration, then, when styleSheet is not empty, an
    // "xml-stylesheet" instruction naming it; styleSheetType is its type
    // ("text/xsl" when empty).
    void writeXmlHeader(const std::string& styleSheet, const std::string& styleSheetType);
    void writeXmlComment(const std::string& text);
    // Opens an element; closeXmlTag closes the innermost open one.
    void openXmlTag(const std::string& name);
    void closeXmlTag();
    // An opening tag, or a closing one: closing an element that is open
    // also closes those opened inside it; closing one that is not open does
    // nothing.
    void writeXmlTag(const std::string& name, bool closing);
    // One element holding the text.
    void writeXmlString(const std::string& value, const std::string& name);

    // The whole file: flag 0 as stored, flag 1 without its line ends.
    bool readXmlIntoMemory(std::string& out, int flag);
    // extractXmlSubstring on the file read.
    bool findXmlString(std::string& out, const std::string& name, int occurrence);
    // The raw content of the occurrence-th element of that name in the text
    // (occurrences count from 1, in the order the elements open; an empty
    // element "<name/>" has an empty content). On a miss the answer is false
    // and out is left empty.
    bool extractXmlSubstring(std::string& out, const std::string& in, const std::string& name,
                             int occurrence);
    // Mode 0 decodes "&amp;", "&lt;", "&gt;", "&quot;" and "&apos;"; any
    // other mode gives the text unchanged.
    std::string translateSpecialChars(const std::string& text, int mode) const;

    // A text as the writer puts it into the document.
    static std::string escape(const std::string& text);

private:
    void writeLine(const std::string& text);
    void closeInnermost();

    int m_mode = 0;
    std::string m_path;
    std::string m_content;
    std::vector<std::string> m_open;
};

} // namespace PersistanceMgmt
