#include "platform/browser/WebBrowserControl.h"

#include "platform/browser/Addresses.h"
#include "platform/browser/ComRef.h"
#include "platform/browser/Document.h"
#include "platform/browser/Element.h"
#include "platform/browser/PagePrinting.h"
#include "platform/browser/PrivateIds.h"
#include "platform/browser/Strings.h"
#include "platform/browser/TaskQueue.h"
#include "platform/com/Bstr.h"

#include <memory>

namespace browser {

namespace {

// A page may hold frames inside frames; a hostile or looping one stops here.
constexpr int MaxFrameDepth = 8;
constexpr int MaxFramesPerLoad = 64;

const char16_t* const DefaultHeader = u"&w&bPage &p of &P";
const char16_t* const DefaultFooter = u"&u&b&d";

class OwnedVariant {
public:
    OwnedVariant() { VariantInit(&m_value); }
    explicit OwnedVariant(std::u16string_view text) : OwnedVariant() {
        m_value.vt = VT_BSTR;
        m_value.bstrVal = toBstr(text);
    }
    explicit OwnedVariant(LONG number) : OwnedVariant() {
        m_value.vt = VT_I4;
        m_value.lVal = number;
    }
    OwnedVariant(const OwnedVariant&) = delete;
    OwnedVariant& operator=(const OwnedVariant&) = delete;
    ~OwnedVariant() { VariantClear(&m_value); }
    VARIANT* get() { return &m_value; }

private:
    VARIANT m_value;
};

const VARIANT* unwrapped(const VARIANT* value) {
    if (value != nullptr && value->vt == (VT_VARIANT | VT_BYREF))
        return value->pvarVal;
    return value;
}

// The text of a VT_BSTR (or a reference to one); "" for anything else.
std::u16string textOf(const VARIANT* given) {
    const VARIANT* value = unwrapped(given);
    if (value == nullptr)
        return {};
    if (value->vt == VT_BSTR)
        return fromBstr(value->bstrVal);
    if (value->vt == (VT_BSTR | VT_BYREF) && value->byref != nullptr)
        return fromBstr(*static_cast<BSTR*>(value->byref));
    return {};
}

LONG numberOf(const VARIANT* given) {
    const VARIANT* value = unwrapped(given);
    if (value == nullptr)
        return 0;
    if (value->vt == VT_I4)
        return value->lVal;
    if (value->vt == VT_I2)
        return value->iVal;
    return 0;
}

SAFEARRAY* arrayOf(const VARIANT* value) {
    if (value == nullptr || (value->vt & VT_ARRAY) == 0)
        return nullptr;
    if ((value->vt & VT_BYREF) != 0)
        return value->pparray != nullptr ? *value->pparray : nullptr;
    return value->parray;
}

std::u16string arrayText(SAFEARRAY* array, LONG offset, std::u16string_view fallback) {
    if (array == nullptr || array->cDims != 1 || static_cast<ULONG>(offset) >= array->rgsabound[0].cElements)
        return std::u16string(fallback);
    LONG index = array->rgsabound[0].lLbound + offset;
    VARIANT element;
    if (FAILED(SafeArrayGetElement(array, &index, &element)))
        return std::u16string(fallback);
    std::u16string text = element.vt == VT_BSTR ? fromBstr(element.bstrVal) : std::u16string(fallback);
    VariantClear(&element);
    return text;
}

int depthOf(const Document& document) {
    int depth = 0;
    for (const Document* up = document.parentDocument(); up != nullptr; up = up->parentDocument())
        ++depth;
    return depth;
}

} // namespace

struct WebBrowserControl::Completion {
    ComRef<IDispatch> target;
    std::u16string url;
    // NavigateComplete2 when true, else DocumentComplete.
    bool navigation;
};

WebBrowserControl* WebBrowserControl::create() {
    return new WebBrowserControl;
}

WebBrowserControl::~WebBrowserControl() {
    showTop(nullptr);
}

WebBrowserControl* WebBrowserControl::from(IUnknown* object) {
    return ownObject<WebBrowserControl>(object, IID_BrowserControl);
}

ULONG WebBrowserControl::Release() {
    return dropReference(this, m_refs);
}

HRESULT WebBrowserControl::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IWebBrowser2)
        *object = static_cast<IWebBrowser2*>(this);
    else if (iid == IID_BrowserControl)
        *object = this;
    if (*object == nullptr)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

void WebBrowserControl::close() {
    m_closed = true;
    m_events = nullptr;
    showTop(nullptr);
}

Document* WebBrowserControl::focusDocument() const {
    return m_focus != nullptr ? m_focus : m_top;
}

void WebBrowserControl::windowFocusLost() {
    if (Document* document = focusDocument())
        document->loseWindowFocus();
}

bool WebBrowserControl::announce(IDispatch* target, std::u16string_view url, LONG flags,
                                 std::u16string_view frameName, VARIANT* postData, VARIANT* headers) {
    if (m_quiet)
        return !m_closed;
    OwnedVariant urlValue(url);
    OwnedVariant flagsValue(flags);
    OwnedVariant frameValue(frameName);
    OwnedVariant postValue;
    if (postData != nullptr)
        VariantCopy(postValue.get(), postData);
    OwnedVariant headersValue(textOf(headers));
    VARIANT_BOOL cancel = VARIANT_FALSE;
    if (m_events != nullptr)
        m_events->BeforeNavigate2(target, urlValue.get(), flagsValue.get(), frameValue.get(), postValue.get(),
                                  headersValue.get(), &cancel);
    const bool cancelled = cancel != VARIANT_FALSE;
    m_navigations.push_back({narrowBytes(url), narrowBytes(frameName), flags, cancelled});
    return !cancelled && !m_closed;
}

void WebBrowserControl::fill(Document& document, int depth, int& budget,
                             std::vector<Completion>& completions) {
    const Address address = resolveAddress(document.location(), {});
    if (address.kind == Address::Kind::File && isVideoFile(address.windowsPath)) {
        // A clip is played, not read as a page (PageView shows the player).
        document.load(videoPage(address.windowsPath));
        document.setVideoFile(address.windowsPath);
        return;
    }
    std::string bytes;
    if (address.kind == Address::Kind::File)
        readPageFile(address.windowsPath, bytes);
    document.load(bytes);
    loadFrames(document, depth, budget, completions);
}

void WebBrowserControl::loadFrames(Document& document, int depth, int& budget,
                                   std::vector<Completion>& completions) {
    if (depth >= MaxFrameDepth)
        return;
    const std::vector<Element*> elements = document.elementsInOrder();
    for (Element* frame : elements) {
        if (!frame->is(u"frame") && !frame->is(u"iframe"))
            continue;
        if (budget <= 0 || m_closed)
            return;
        --budget;
        const std::u16string* source = frame->findAttribute(u"src");
        const std::u16string* nameAttribute = frame->findAttribute(u"name");
        const std::u16string name = nameAttribute != nullptr ? *nameAttribute : std::u16string();
        const bool empty = source == nullptr || trimSpaces(*source).empty();
        const Address address = empty ? Address{Address::Kind::Blank, u"about:blank", {}}
                                      : resolveAddress(*source, document.location());
        ComRef<Document> child = ComRef<Document>::adopt(Document::create(address.location));
        child->setControl(this);
        child->setParentDocument(&document);
        child->setFrameName(name);
        frame->setFrameDocument(child.get());
        if (empty)
            continue;
        if (!announce(&child->window(), address.location, 0, name, nullptr, nullptr)) {
            child->setLocation(u"about:blank");
            continue;
        }
        fill(*child.get(), depth + 1, budget, completions);
        completions.push_back({ComRef<IDispatch>(&child->window()), child->location(), true});
        completions.push_back({ComRef<IDispatch>(&child->window()), child->location(), false});
    }
}

void WebBrowserControl::showTop(Document* document) {
    if (document != nullptr)
        document->AddRef();
    Document* old = m_top;
    m_top = document;
    m_focus = nullptr;
    ++m_serial;
    if (old != nullptr) {
        old->unload();
        old->Release();
    }
    if (m_watcher != nullptr)
        m_watcher->pageShown();
}

void WebBrowserControl::post(std::vector<Completion> completions) {
    if (completions.empty())
        return;
    const unsigned serial = m_serial;
    ComRef<WebBrowserControl> self(this);
    // Counted until the task is run or dropped.
    struct Pending {
        ComRef<WebBrowserControl> control;
        explicit Pending(ComRef<WebBrowserControl> c) : control(std::move(c)) { ++control->m_completing; }
        ~Pending() { --control->m_completing; }
    };
    auto pending = std::make_shared<Pending>(self);
    postTask([self, serial, pending, completions = std::move(completions)]() {
        for (const Completion& completion : completions) {
            WebBrowserControl& control = *self.get();
            // A newer page, or the host's leaving, makes the rest stale.
            if (control.m_closed || control.m_serial != serial || control.m_events == nullptr)
                return;
            OwnedVariant url(completion.url);
            if (completion.navigation)
                control.m_events->NavigateComplete2(completion.target.get(), url.get());
            else
                control.m_events->DocumentComplete(completion.target.get(), url.get());
        }
    });
}

void WebBrowserControl::navigateTop(std::u16string_view url, LONG flags, VARIANT* postData, VARIANT* headers,
                                    bool record) {
    if (m_closed)
        return;
    ComRef<WebBrowserControl> keep(this);
    const Address address = resolveAddress(url, m_top != nullptr ? m_top->location() : std::u16string());
    if ((flags & navOpenInNewWindow) != 0) {
        m_refusedWindows.push_back(narrowBytes(address.location));
        return;
    }
    if (!announce(static_cast<IWebBrowser2*>(this), url, flags, u"", postData, headers))
        return;
    ComRef<Document> document = ComRef<Document>::adopt(Document::create(address.location));
    document->setControl(this);
    std::vector<Completion> completions;
    completions.push_back({ComRef<IDispatch>(static_cast<IWebBrowser2*>(this)), address.location, true});
    int budget = MaxFramesPerLoad;
    fill(*document.get(), 0, budget, completions);
    if (m_closed) {
        document->unload();
        return;
    }
    showTop(document.get());
    if (record && (flags & navNoHistory) == 0) {
        if (!m_history.empty())
            m_history.resize(m_historyPosition + 1);
        m_history.push_back(address.location);
        m_historyPosition = m_history.size() - 1;
        m_offHistory = false;
    } else if (record) {
        m_offHistory = true;
    }
    completions.push_back({ComRef<IDispatch>(static_cast<IWebBrowser2*>(this)), address.location, false});
    post(std::move(completions));
}

void WebBrowserControl::navigateFrame(Element& frame, std::u16string_view url) {
    if (m_closed)
        return;
    ComRef<WebBrowserControl> keep(this);
    Document& parent = frame.document();
    const std::u16string name = frame.frameDocument() != nullptr ? frame.frameDocument()->frameName() : u"";
    const Address address = resolveAddress(url, parent.location());
    ComRef<Document> child = ComRef<Document>::adopt(Document::create(address.location));
    child->setControl(this);
    child->setParentDocument(&parent);
    child->setFrameName(name);
    if (!announce(&child->window(), address.location, 0, name, nullptr, nullptr))
        return;
    std::vector<Completion> completions;
    int budget = MaxFramesPerLoad;
    fill(*child.get(), depthOf(*child.get()), budget, completions);
    if (m_closed) {
        child->unload();
        return;
    }
    frame.setFrameDocument(child.get());
    completions.push_back({ComRef<IDispatch>(&child->window()), child->location(), true});
    completions.push_back({ComRef<IDispatch>(&child->window()), child->location(), false});
    post(std::move(completions));
}

Element* WebBrowserControl::findFrame(Document& document, std::u16string_view name) {
    for (Element* frame : document.frameElements()) {
        if (frame->frameDocument()->frameName() == name)
            return frame;
        if (Element* inner = findFrame(*frame->frameDocument(), name))
            return inner;
    }
    return nullptr;
}

void WebBrowserControl::followLink(Document& from, std::u16string_view href, std::u16string_view target) {
    if (m_closed || m_top == nullptr)
        return;
    const std::u16string_view link = trimSpaces(href);
    // There is no script engine: script links do nothing.
    if (startsWithNoCase(link, u"javascript:") || startsWithNoCase(link, u"vbscript:"))
        return;
    ComRef<WebBrowserControl> keep(this);
    const Address address = resolveAddress(link, from.location());
    const std::u16string frameName = std::u16string(trimSpaces(target));
    const std::u16string lowerName = lowerAscii(frameName);
    Document* destination = &from;
    if (lowerName == u"_top") {
        destination = m_top;
    } else if (lowerName == u"_parent") {
        if (from.parentDocument() != nullptr)
            destination = from.parentDocument();
    } else if (!frameName.empty() && lowerName != u"_self") {
        Element* frame = findFrame(*m_top, frameName);
        if (frame == nullptr) {
            // "_blank", "new" or a name no frame has: a new window, which is refused.
            m_refusedWindows.push_back(narrowBytes(address.location));
            return;
        }
        destination = frame->frameDocument();
    }
    if (destination == m_top) {
        if (!link.empty() && link.front() == u'#') {
            // A jump inside the page: the location changes, the page stays.
            if (announce(static_cast<IWebBrowser2*>(this), address.location, 0, u"", nullptr, nullptr))
                m_top->setLocation(address.location);
            return;
        }
        navigateTop(address.location, 0, nullptr, nullptr, true);
        return;
    }
    Document* holder = destination->parentDocument();
    if (holder == nullptr)
        return;
    for (Element* frame : holder->frameElements()) {
        if (frame->frameDocument() == destination) {
            navigateFrame(*frame, address.location);
            return;
        }
    }
}

void WebBrowserControl::contentReplaced(Document& document) {
    if (m_closed)
        return;
    ++m_htmlLoads;
    if (!document.videoFile().empty()) {
        // A page written over a clip's: the player goes.
        document.setVideoFile({});
        if (&document == m_top && m_watcher != nullptr)
            m_watcher->pageShown();
    }
    ComRef<WebBrowserControl> keep(this);
    std::vector<Completion> completions;
    int budget = MaxFramesPerLoad;
    loadFrames(document, depthOf(document), budget, completions);
    if (m_closed)
        return;
    IDispatch* target = &document == m_top ? static_cast<IDispatch*>(static_cast<IWebBrowser2*>(this))
                                           : static_cast<IDispatch*>(&document.window());
    if (&document == m_top)
        ++m_serial;
    completions.push_back({ComRef<IDispatch>(target), document.location(), false});
    post(std::move(completions));
}

HRESULT WebBrowserControl::GoBack() {
    if (m_history.empty() || (!m_offHistory && m_historyPosition == 0))
        return E_FAIL;
    // From a page outside the history, back is the last page in it.
    return goToHistoryEntry(m_offHistory ? m_historyPosition : m_historyPosition - 1);
}

HRESULT WebBrowserControl::GoForward() {
    if (m_history.empty() || m_historyPosition + 1 >= m_history.size())
        return E_FAIL;
    return goToHistoryEntry(m_historyPosition + 1);
}

HRESULT WebBrowserControl::goToHistoryEntry(std::size_t entry) {
    ComRef<WebBrowserControl> keep(this);
    const std::u16string url = m_history[entry];
    const unsigned serial = m_serial;
    navigateTop(url, 0, nullptr, nullptr, false);
    // Only a navigation that happened moves in the history.
    if (m_serial != serial) {
        m_historyPosition = entry;
        m_offHistory = false;
    }
    return S_OK;
}

HRESULT WebBrowserControl::Navigate(BSTR url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData,
                                    VARIANT* headers) {
    OwnedVariant address(fromBstr(url));
    return Navigate2(address.get(), flags, targetFrameName, postData, headers);
}

HRESULT WebBrowserControl::Navigate2(VARIANT* url, VARIANT* flags, VARIANT* targetFrameName,
                                     VARIANT* postData, VARIANT* headers) {
    const VARIANT* address = unwrapped(url);
    if (address == nullptr || (address->vt != VT_BSTR && address->vt != (VT_BSTR | VT_BYREF)))
        return E_INVALIDARG;
    if (m_closed)
        return E_FAIL;
    ComRef<WebBrowserControl> keep(this);
    const std::u16string text = textOf(address);
    const std::u16string frameName = textOf(targetFrameName);
    const std::u16string lowerName = lowerAscii(frameName);
    if (frameName.empty() || lowerName == u"_self" || lowerName == u"_top") {
        navigateTop(text, numberOf(flags), postData, headers, true);
        return S_OK;
    }
    Element* frame = m_top != nullptr ? findFrame(*m_top, frameName) : nullptr;
    if (frame == nullptr) {
        m_refusedWindows.push_back(narrowBytes(text));
        return S_OK;
    }
    navigateFrame(*frame, text);
    return S_OK;
}

HRESULT WebBrowserControl::Refresh() {
    if (m_closed || m_top == nullptr)
        return S_OK;
    ComRef<WebBrowserControl> keep(this);
    ++m_refreshes;
    ComRef<Document> document = ComRef<Document>::adopt(Document::create(m_top->location()));
    document->setControl(this);
    // A refresh announces no navigation, so the frames load unannounced.
    std::vector<Completion> completions;
    m_quiet = true;
    int budget = MaxFramesPerLoad;
    fill(*document.get(), 0, budget, completions);
    m_quiet = false;
    if (m_closed)
        return S_OK;
    showTop(document.get());
    std::vector<Completion> documentsOnly;
    for (Completion& completion : completions) {
        if (!completion.navigation)
            documentsOnly.push_back(std::move(completion));
    }
    documentsOnly.push_back({ComRef<IDispatch>(static_cast<IWebBrowser2*>(this)), m_top->location(), false});
    post(std::move(documentsOnly));
    return S_OK;
}

HRESULT WebBrowserControl::get_Document(IDispatch** document) {
    return giveOut<IDispatch>(m_top != nullptr ? static_cast<IHTMLDocument2*>(m_top) : nullptr, document);
}

HRESULT WebBrowserControl::ExecWB(OLECMDID command, OLECMDEXECOPT option, VARIANT* in, VARIANT*) {
    if (command != OLECMDID_PRINT)
        return OLECMDERR_E_NOTSUPPORTED;
    Document* document = focusDocument();
    if (document == nullptr)
        return E_FAIL;
    ComRef<WebBrowserControl> keep(this);
    SAFEARRAY* texts = arrayOf(unwrapped(in));
    PrintRequest request;
    request.frameName = document == m_top ? std::string() : narrowBytes(document->frameName());
    request.location = narrowBytes(document->location());
    request.header = narrowBytes(arrayText(texts, 0, DefaultHeader));
    request.footer = narrowBytes(arrayText(texts, 1, DefaultFooter));
    request.prompt = option != OLECMDEXECOPT_DONTPROMPTUSER;
    request.text = textFlowOf(document);
    m_prints.push_back(request);
    if (printHandler())
        printHandler()(request);
    else
        printDocument(request, *document);
    return S_OK;
}

} // namespace browser
