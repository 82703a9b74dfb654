#pragma once

// The browser control. Its host (the HTML view) makes it, gives it the
// object that receives its notifications, and closes it before the host
// goes. It has no window of its own: the host's window passes on the
// keyboard (pressKey in UserInput.h), paints textFlowOf(the top document),
// and tells the control when it loses the focus.
//
// Pages come from files of the installation (Windows paths or file: URLs),
// from text through the document's IPersistStreamInit, or are empty
// ("about:blank"; any other scheme is announced and recorded, and shows an
// empty page: the control reads nothing from the network). Nothing on a
// page runs: there is no script engine. A video file (an AVI clip) is not
// read as a page: its document is an empty page titled with the file's
// name, and the view plays the clip in its place (MediaPlayer.h).

#include "platform/browser/Dispatch.h"
#include "platform/browser/PrintJob.h"
#include "platform/browser/WebBrowser.h"

#include <string>
#include <string_view>
#include <vector>

namespace browser {

class Document;
class Element;

// Who draws the control's pages learns here what changed in them.
class PageWatcher {
public:
    // Another top document is shown.
    virtual void pageShown() = 0;
    // The tree, attributes or styles of a shown document changed inside
    // `where` (nullptr: all of it): the page must be laid out again.
    virtual void contentChanged(Document& document, Element* where) = 0;
    // What the element shows of its state changed (value, checked, selected
    // option, focus, caret or selection): it must be drawn again.
    virtual void stateChanged(Document& document, Element& element) = 0;

protected:
    ~PageWatcher() = default;
};

// One announced navigation (BeforeNavigate2), with its text in Windows-1252.
struct NavigationRecord {
    std::string url;
    std::string targetFrame;
    LONG flags;
    bool cancelled;
};

class WebBrowserControl final : public IWebBrowser2 {
public:
    // One reference for the caller.
    static WebBrowserControl* create();
    static WebBrowserControl* from(IUnknown* object);

    // The host's notifications; nullptr stops them.
    void setEvents(WebBrowserEvents2* events) { m_events = events; }
    // Who draws the pages; nullptr when nobody does.
    void setPageWatcher(PageWatcher* watcher) { m_watcher = watcher; }
    PageWatcher* pageWatcher() const { return m_watcher; }
    // The host is going: the page is unloaded (the sinks advised on it are
    // released now, while their owner still exists) and nothing more is
    // announced.
    void close();

    Document* topDocument() const { return m_top; }
    // The document that gets the keyboard: the focused frame's, else the top one.
    Document* focusDocument() const;
    void setFocusDocument(Document* document) { m_focus = document; }
    // A document of the control's pages went away.
    void documentUnloaded(Document* document) {
        if (m_focus == document)
            m_focus = nullptr;
    }
    // The host's window lost the focus to another window.
    void windowFocusLost();

    // Following a link of a page: target is the link's "target" attribute.
    void followLink(Document& from, std::u16string_view href, std::u16string_view target);
    // A document's content was replaced through IPersistStreamInit: its
    // frames are loaded and it is announced as complete.
    void contentReplaced(Document& document);

    // What the test driver reads back.
    const std::vector<NavigationRecord>& navigations() const { return m_navigations; }
    // Addresses a page asked to open in a new window, which the control refuses.
    const std::vector<std::string>& refusedWindows() const { return m_refusedWindows; }
    int refreshCount() const { return m_refreshes; }
    // How often a document's content was replaced through its stream.
    int htmlLoadCount() const { return m_htmlLoads; }
    // Form buttons pressed (their id, else name): forms are never submitted.
    // A page was shown whose NavigateComplete2 and DocumentComplete have not
    // been raised yet: its handlers have still to fill it in.
    bool completing() const { return m_completing != 0; }
    const std::vector<std::string>& formButtonsPressed() const { return m_formButtons; }
    void formButtonPressed(std::string button) { m_formButtons.push_back(std::move(button)); }
    const std::vector<PrintRequest>& printRequests() const { return m_prints; }

    // IUnknown
    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override;
    // IDispatch
    BROWSER_DISPATCH_WITHOUT_NAMES
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return DISP_E_MEMBERNOTFOUND;
    }
    // IWebBrowser2
    HRESULT GoBack() override;
    HRESULT GoForward() override;
    HRESULT Navigate(BSTR url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData,
                     VARIANT* headers) override;
    HRESULT Refresh() override;
    HRESULT get_Document(IDispatch** document) override;
    HRESULT Navigate2(VARIANT* url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData,
                      VARIANT* headers) override;
    HRESULT ExecWB(OLECMDID command, OLECMDEXECOPT option, VARIANT* in, VARIANT* out) override;

private:
    struct Completion;

    WebBrowserControl() = default;
    ~WebBrowserControl();
    template <class T> friend ULONG browser::dropReference(T* self, ULONG& refs);

    // Raises BeforeNavigate2 and records it; true when it was not cancelled.
    bool announce(IDispatch* target, std::u16string_view url, LONG flags, std::u16string_view frameName,
                  VARIANT* postData, VARIANT* headers);
    void navigateTop(std::u16string_view url, LONG flags, VARIANT* postData, VARIANT* headers, bool record);
    void navigateFrame(Element& frame, std::u16string_view url);
    HRESULT goToHistoryEntry(std::size_t entry);
    void showTop(Document* document);
    // Reads the page at the document's location into it and loads its frames.
    void fill(Document& document, int depth, int& budget, std::vector<Completion>& completions);
    void loadFrames(Document& document, int depth, int& budget, std::vector<Completion>& completions);
    void post(std::vector<Completion> completions);
    Element* findFrame(Document& document, std::u16string_view name);

    ULONG m_refs = 1;
    WebBrowserEvents2* m_events = nullptr;
    PageWatcher* m_watcher = nullptr;
    bool m_closed = false;
    // While a refresh reloads frames, which it does not announce.
    bool m_quiet = false;
    Document* m_top = nullptr;
    Document* m_focus = nullptr;
    // Grows with every replaced top document, so late announcements of an
    // older one are dropped.
    unsigned m_serial = 0;
    // Completion announcements posted and not yet run.
    unsigned m_completing = 0;
    std::vector<std::u16string> m_history;
    std::size_t m_historyPosition = 0;
    bool m_offHistory = true;
    std::vector<NavigationRecord> m_navigations;
    std::vector<std::string> m_refusedWindows;
    int m_refreshes = 0;
    int m_htmlLoads = 0;
    std::vector<std::string> m_formButtons;
    std::vector<PrintRequest> m_prints;
};

} // namespace browser
