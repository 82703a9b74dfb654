#pragma once

// Iterators over a collection of the browser's elements. The length is read
// once, when the iterator is made: elements added later are not visited, and
// positions past a shrunk collection's end give empty pointers.

#include "html/HtmlHandles.h"
#include "platform/win32/base/WinTypes.h"

class IHTMLElement;
class IHTMLElementCollection;

namespace InternetExplorerIntegration {

// What the two iterators share: the collection, its length and the position.
class WinHtmlCollectionCursor {
public:
    // Takes over the caller's reference; collection may be NULL (an
    // iterator that is at its end at once).
    explicit WinHtmlCollectionCursor(IHTMLElementCollection* collection);
    ~WinHtmlCollectionCursor();
    WinHtmlCollectionCursor(const WinHtmlCollectionCursor&) = delete;
    WinHtmlCollectionCursor& operator=(const WinHtmlCollectionCursor&) = delete;

    bool atEOL() const { return m_position == m_length; }
    bool next();
    // The element at the position, with a reference; NULL when there is none.
    IHTMLElement* current() const;

private:
    IHTMLElementCollection* m_collection;
    LONG m_length = 0;
    LONG m_position = 0;
};

class WinHtmlElementIterImp : public HTMLMgmt::HtmlElementIterImp {
public:
    explicit WinHtmlElementIterImp(IHTMLElementCollection* collection) : m_cursor(collection) {}

    bool atEOL() override { return m_cursor.atEOL(); }
    bool next() override { return m_cursor.next(); }
    HTMLMgmt::HtmlElementPtr getHtmlElement() override;

private:
    WinHtmlCollectionCursor m_cursor;
};

// Gives each element as a select element.
class WinHtmlSelectElementIterImp : public HTMLMgmt::HtmlSelectElementIterImp {
public:
    explicit WinHtmlSelectElementIterImp(IHTMLElementCollection* collection) : m_cursor(collection) {}

    bool atEOL() override { return m_cursor.atEOL(); }
    bool next() override { return m_cursor.next(); }
    HTMLMgmt::HtmlSelectElementPtr getHtmlElement() override;

private:
    WinHtmlCollectionCursor m_cursor;
};

} // namespace InternetExplorerIntegration
