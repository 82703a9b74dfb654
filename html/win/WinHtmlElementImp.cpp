/*
 * Wraps elements of the browser's page so that other code can read and change them through the
 * HTMLMgmt interfaces. An element adopts the reference given to its constructor, asks it for
 * further interfaces and stores the node interface in its own node base, through which children
 * are removed and appended. These references are held until destruction. Element methods test the
 * pointer they need and answer with an empty, false, 0 or -1 value when it is missing, so callers
 * need no check of their own. The select variant forwards the common operations and adds the
 * selected index and a listing of files by pattern.
 */
#include "html/win/WinHtmlElementImp.h"

#include "datatier/base/StringUtils.h"
#include "html/HTMLMgmtTempStorage.h"
#include "html/win/BstrConversion.h"
#include "html/win/ComValues.h"
#include "html/win/WinHtmlStyleImp.h"
#include "html/win/WinHtmlWrap.h"
#include "platform/browser/HtmlInterfaces.h"
#include "platform/win32/kernel/Files.h"
#include "platform/win32/kernel/KernelTypes.h"

#include <cstdio>

namespace InternetExplorerIntegration {

using namespace HTMLMgmt;

// ---------------------------------------------------------------- WinHtmlNodeImp

WinHtmlNodeImp::~WinHtmlNodeImp() {
    if (m_node != nullptr)
        m_node->Release();
}

void WinHtmlNodeImp::setNode(IHTMLDOMNode* node) {
    if (m_node != nullptr)
        m_node->Release();
    m_node = node;
}

HtmlNodeImpPtr WinHtmlNodeImp::removeChild(HtmlNodeImp& child) {
    return invokeOnChild(DISPID_IHTMLDOMNODE_REMOVECHILD, child);
}

HtmlNodeImpPtr WinHtmlNodeImp::appendChild(HtmlNodeImp& child) {
    return invokeOnChild(DISPID_IHTMLDOMNODE_APPENDCHILD, child);
}

// Calls the browser's method by its dispatch id with the child as the only argument, then wraps
// the returned node in a new WinHtmlNodeImp. A foreign child, a failing call and an answer that is
// no object all end in the same empty pointer.
HtmlNodeImpPtr WinHtmlNodeImp::invokeOnChild(DISPID member, HtmlNodeImp& child) {
    // The cast gives NULL for a node of another implementation, which has no browser node to hand
    // over. Elements pass, because they derive from WinHtmlNodeImp.
    auto* childNode = dynamic_cast<WinHtmlNodeImp*>(&child);
    if (m_node == nullptr || childNode == nullptr || childNode->node() == nullptr)
        return HtmlNodeImpPtr();
    OwnedVariant argument;
    argument.get().vt = VT_DISPATCH;
    argument.get().pdispVal = childNode->node();
    // The variant gives back a reference when it is destroyed, so it needs one of its own;
    // otherwise the child would lose the reference it still holds.
    childNode->node()->AddRef();
    OwnedVariant result;
    if (FAILED(invokeMember(m_node, member, DISPATCH_METHOD, &argument.get(), 1, &result.get())) ||
        result.get().vt != VT_DISPATCH || result.get().pdispVal == nullptr)
        return HtmlNodeImpPtr();
    // The reference inside result ends with that variant, so the answer is queried for a second
    // one, which setNode then takes over.
    IHTMLDOMNode* answered = nullptr;
    if (FAILED(result.get().pdispVal->QueryInterface(IID_IHTMLDOMNode, reinterpret_cast<void**>(&answered))))
        return HtmlNodeImpPtr();
    auto* node = new WinHtmlNodeImp;
    node->setNode(answered);
    return HtmlNodeImpPtr(node);
}

// ---------------------------------------------------------------- WinHtmlElementImp

WinHtmlElementImp::WinHtmlElementImp(IHTMLElement* element) : m_element(element), m_nodePart(this) {
    // With a NULL element the other interface pointers keep their NULL defaults.
    if (m_element == nullptr)
        return;
    // Each successful query adds a reference that the destructor gives back. An element without
    // IHTMLElement2 or IHTMLElement3 stays usable: focus and setActive do nothing then, and
    // getTabIndex answers 0.
    if (FAILED(m_element->QueryInterface(IID_IHTMLElement2, reinterpret_cast<void**>(&m_element2))))
        m_element2 = nullptr;
    if (FAILED(m_element->QueryInterface(IID_IHTMLElement3, reinterpret_cast<void**>(&m_element3))))
        m_element3 = nullptr;
    IHTMLDOMNode* node = nullptr;
    // m_nodePart points to this same object, seen as its node base. The destructor therefore must
    // not delete it, and the node's reference is released by the base destructor, which runs after
    // the element's own.
    if (SUCCEEDED(m_element->QueryInterface(IID_IHTMLDOMNode, reinterpret_cast<void**>(&node))))
        m_nodePart->setNode(node);
}

WinHtmlElementImp::~WinHtmlElementImp() {
    if (m_element3 != nullptr)
        m_element3->Release();
    if (m_element2 != nullptr)
        m_element2->Release();
    if (m_element != nullptr)
        m_element->Release();
}

WinHtmlNodeImp* WinHtmlElementImp::getNode() {
    return m_nodePart;
}

HtmlNodeImpPtr WinHtmlElementImp::removeChild(HtmlNodeImp& child) {
    // The base class has to be named: a plain removeChild(child) would call this override again
    // without end.
    return WinHtmlNodeImp::removeChild(child);
}

HtmlNodeImpPtr WinHtmlElementImp::appendChild(HtmlNodeImp& child) {
    return WinHtmlNodeImp::appendChild(child);
}

std::string WinHtmlElementImp::getTagName() {
    if (m_element == nullptr)
        return "";
    OwnedBstr tag;
    m_element->get_tagName(tag.put());
    return tag.text();
}

std::string WinHtmlElementImp::getAttribute(const std::string& name) {
    std::string upper = name;
    // Internet Explorer's older document modes know the class only under the property name
    // className, so "class" in any letter case is read through get_className instead of
    // getAttribute.
    if (Utils::MVStringUtils::toUpperCase(upper) == "CLASS") {
        if (m_element == nullptr)
            return "";
        OwnedBstr className;
        m_element->get_className(className.put());
        return className.text();
    }
    if (m_element == nullptr)
        return "";
    OwnedBstr attribute(name);
    OwnedVariant value;
    // The flag 0 asks for a match that ignores the case of the name.
    if (FAILED(m_element->getAttribute(attribute.get(), 0, &value.get())))
        return "";
    const VARIANT& v = value.get();
    // The answer's type depends on the attribute. A number such as 20 arriving as VT_I4 becomes
    // "20", which paste() turns back into a number for "maxlength". Types without a case here read
    // as empty text, so a missing attribute and an empty one look alike to the caller.
    switch (v.vt) {
    case VT_BSTR:
        return fromBSTR(v.bstrVal);
    case VT_BOOL:
        return v.boolVal == VARIANT_TRUE ? "true" : "false";
    case VT_I4: {
        // The longest value, "-2147483648", takes 11 characters and a terminator, so 16 bytes are
        // enough.
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", static_cast<int>(v.lVal));
        return digits;
    }
    default:
        return "";
    }
}

void WinHtmlElementImp::setBoolAttribute(bool value, const std::string& name) {
    if (m_element == nullptr)
        return;
    OwnedBstr attribute(name);
    OwnedVariant flag;
    OwnedVariant::setBool(flag.get(), value);
    m_element->setAttribute(attribute.get(), flag.get(), 0);
}

void WinHtmlElementImp::setAttribute(const std::string& name, const std::string& value) {
    if (m_element == nullptr)
        return;
    OwnedBstr attribute(name);
    OwnedVariant text;
    OwnedVariant::setText(text.get(), value);
    m_element->setAttribute(attribute.get(), text.get(), 0);
}

bool WinHtmlElementImp::removeAttribute(const std::string& name) {
    if (m_element == nullptr)
        return false;
    OwnedBstr attribute(name);
    VARIANT_BOOL removed = VARIANT_FALSE;
    // A successful call alone is not enough: the browser reports separately whether it removed
    // something, and both must hold for true.
    return SUCCEEDED(m_element->removeAttribute(attribute.get(), 0, &removed)) && removed == VARIANT_TRUE;
}

void WinHtmlElementImp::focus() {
    if (m_element2 != nullptr)
        invokeMember(m_element2, DISPID_IHTMLELEMENT2_FOCUS, DISPATCH_METHOD);
}

void WinHtmlElementImp::setInnerText(const std::string& text) {
    if (m_element == nullptr)
        return;
    OwnedBstr value(text);
    m_element->put_innerText(value.get());
}

std::string WinHtmlElementImp::getInnerText() {
    if (m_element == nullptr)
        return "";
    OwnedBstr text;
    m_element->get_innerText(text.put());
    return text.text();
}

void WinHtmlElementImp::setInnerHTML(const std::string& html) {
    if (m_element == nullptr)
        return;
    OwnedBstr value(html);
    m_element->put_innerHTML(value.get());
}

std::string WinHtmlElementImp::getInnerHTML() {
    if (m_element == nullptr)
        return "";
    OwnedBstr html;
    m_element->get_innerHTML(html.put());
    return html.text();
}

HtmlDocumentPtr WinHtmlElementImp::getDocument() {
    if (m_element == nullptr)
        return HtmlDocumentPtr();
    IDispatch* holder = nullptr;
    if (FAILED(m_element->get_document(&holder)) || holder == nullptr)
        return HtmlDocumentPtr();
    IHTMLDocument2* document = nullptr;
    if (FAILED(holder->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&document))))
        document = nullptr;
    // The queried document has a reference of its own, so the dispatch pointer is no longer
    // needed. The document's reference passes on to wrapDocument.
    holder->Release();
    return wrapDocument(document);
}

namespace {

// The element's direct children, with a reference; NULL when it gives none.
IHTMLElementCollection* childrenOf(IHTMLElement* element) {
    IDispatch* children = nullptr;
    if (element == nullptr || FAILED(element->get_children(&children)) || children == nullptr)
        return nullptr;
    IHTMLElementCollection* collection = nullptr;
    if (FAILED(children->QueryInterface(IID_IHTMLElementCollection, reinterpret_cast<void**>(&collection))))
        collection = nullptr;
    children->Release();
    return collection;
}

} // namespace

HtmlElementIterPtr WinHtmlElementImp::getChildren() {
    // The collection's reference passes on with it, so nothing is released here. NULL is a valid
    // argument and leads to an iterator that is at its end at once.
    return wrapElements(childrenOf(m_element));
}

HtmlStylePtr WinHtmlElementImp::getStyle() {
    IHTMLStyle* style = nullptr;
    if (m_element == nullptr || FAILED(m_element->get_style(&style)) || style == nullptr)
        return HtmlStylePtr();
    return HtmlStylePtr(new HtmlStyle(HtmlStyleImpPtr(new WinHtmlStyleImp(style))));
}

void WinHtmlElementImp::setActive() {
    if (m_element3 != nullptr)
        invokeMember(m_element3, DISPID_IHTMLELEMENT3_SETACTIVE, DISPATCH_METHOD);
}

// A plain element lists no files and leaves folder and names as they came; the select element
// overrides this.
void WinHtmlElementImp::addFileOptions(std::vector<std::string>, std::string&, std::vector<std::string>&) {}

// Filters the collection of direct children by tag, so deeper descendants are not found: asking a
// div for "b" gives nothing when the b element sits inside a paragraph of that div.
HtmlElementIterPtr WinHtmlElementImp::getElementsByTagName(const std::string& tag) {
    IHTMLElementCollection* children = childrenOf(m_element);
    if (children == nullptr)
        return wrapElements(nullptr);
    OwnedVariant name;
    OwnedVariant::setText(name.get(), tag);
    IDispatch* tagged = nullptr;
    if (FAILED(children->tags(name.get(), &tagged)))
        tagged = nullptr;
    // tags() answers with a separate collection, so the unfiltered one can be released before the
    // result is examined.
    children->Release();
    IHTMLElementCollection* collection = nullptr;
    if (tagged != nullptr) {
        if (FAILED(tagged->QueryInterface(IID_IHTMLElementCollection, reinterpret_cast<void**>(&collection))))
            collection = nullptr;
        tagged->Release();
    }
    return wrapElements(collection);
}

int WinHtmlElementImp::getSourceIndex() {
    // Positions in the document count from 0, which leaves -1 free to mean that there is none.
    LONG index = -1;
    if (m_element == nullptr || FAILED(m_element->get_sourceIndex(&index)))
        return -1;
    return index;
}

short WinHtmlElementImp::getTabIndex() {
    OwnedVariant result;
    if (m_element2 == nullptr || FAILED(invokeMember(m_element2, DISPID_IHTMLELEMENT2_TABINDEX,
                                                     DISPATCH_PROPERTYGET, nullptr, 0, &result.get())))
        return 0;
    // The browser gives the tab index as a 16-bit integer; a variant of another type is not
    // converted but read as 0.
    return result.get().vt == VT_I2 ? result.get().iVal : 0;
}

// Returns a reference, so the handle must live somewhere beyond this call: in the storage when
// there is one, else in a static variable.
const HtmlElementPtr& WinHtmlElementImp::getParentElement() {
    IHTMLElement* parent = nullptr;
    if (m_element == nullptr || FAILED(m_element->get_parentElement(&parent)))
        parent = nullptr;
    HtmlElementPtr wrapped = wrapElement(parent);
    if (HTMLMgmtTempStorage* storage = HTMLMgmtTempStorage::getInstance())
        return storage->storeElement(wrapped);
    // The main window keeps the storage; without it the answer still lives
    // until the next call.
    static HtmlElementPtr unstored;
    // The static is shared by all elements, so a call on a different element replaces this answer
    // as well. A caller that needs two parents has to copy the first handle before asking again.
    unstored = wrapped;
    return unstored;
}

// ---------------------------------------------------------------- WinHtmlSelectElementImp

WinHtmlSelectElementImp::WinHtmlSelectElementImp(IHTMLElement* element) : WinHtmlElementImp(element) {
    // The base constructor has already taken over the caller's reference. This query adds another
    // for m_select, which this class's destructor releases before the base gives back its own.
    if (element != nullptr &&
        FAILED(element->QueryInterface(IID_IHTMLSelectElement, reinterpret_cast<void**>(&m_select))))
        m_select = nullptr;
}

WinHtmlSelectElementImp::~WinHtmlSelectElementImp() {
    if (m_select != nullptr)
        m_select->Release();
}

// This method and the ones down to getParentElement only forward to WinHtmlElementImp. The class
// name in each call is essential, since without it the override would call itself.
HtmlNodeImpPtr WinHtmlSelectElementImp::removeChild(HtmlNodeImp& child) {
    return WinHtmlElementImp::removeChild(child);
}
HtmlNodeImpPtr WinHtmlSelectElementImp::appendChild(HtmlNodeImp& child) {
    return WinHtmlElementImp::appendChild(child);
}
std::string WinHtmlSelectElementImp::getTagName() {
    return WinHtmlElementImp::getTagName();
}
std::string WinHtmlSelectElementImp::getAttribute(const std::string& name) {
    return WinHtmlElementImp::getAttribute(name);
}
void WinHtmlSelectElementImp::setBoolAttribute(bool value, const std::string& name) {
    WinHtmlElementImp::setBoolAttribute(value, name);
}
void WinHtmlSelectElementImp::setAttribute(const std::string& name, const std::string& value) {
    WinHtmlElementImp::setAttribute(name, value);
}
bool WinHtmlSelectElementImp::removeAttribute(const std::string& name) {
    return WinHtmlElementImp::removeAttribute(name);
}
void WinHtmlSelectElementImp::focus() {
    WinHtmlElementImp::focus();
}
void WinHtmlSelectElementImp::setInnerText(const std::string& text) {
    WinHtmlElementImp::setInnerText(text);
}
std::string WinHtmlSelectElementImp::getInnerText() {
    return WinHtmlElementImp::getInnerText();
}
void WinHtmlSelectElementImp::setInnerHTML(const std::string& html) {
    WinHtmlElementImp::setInnerHTML(html);
}
std::string WinHtmlSelectElementImp::getInnerHTML() {
    return WinHtmlElementImp::getInnerHTML();
}
HtmlDocumentPtr WinHtmlSelectElementImp::getDocument() {
    return WinHtmlElementImp::getDocument();
}
HtmlElementIterPtr WinHtmlSelectElementImp::getChildren() {
    return WinHtmlElementImp::getChildren();
}
HtmlStylePtr WinHtmlSelectElementImp::getStyle() {
    return WinHtmlElementImp::getStyle();
}
void WinHtmlSelectElementImp::setActive() {
    WinHtmlElementImp::setActive();
}
HtmlElementIterPtr WinHtmlSelectElementImp::getElementsByTagName(const std::string& tag) {
    return WinHtmlElementImp::getElementsByTagName(tag);
}
int WinHtmlSelectElementImp::getSourceIndex() {
    return WinHtmlElementImp::getSourceIndex();
}
short WinHtmlSelectElementImp::getTabIndex() {
    return WinHtmlElementImp::getTabIndex();
}
const HtmlElementPtr& WinHtmlSelectElementImp::getParentElement() {
    return WinHtmlElementImp::getParentElement();
}

int WinHtmlSelectElementImp::getSelectedIndex() {
    // The answer -1 covers both a list with nothing selected and a failing call.
    LONG index = -1;
    if (m_select == nullptr || FAILED(m_select->get_selectedIndex(&index)))
        return -1;
    return index;
}

void WinHtmlSelectElementImp::setSelectedIndex(int index) {
    if (m_select != nullptr)
        m_select->put_selectedIndex(index);
}

// Tries the paths in order and stops at the first that yields a file. Only then is folder set;
// when none matches, folder keeps its old value and names is left empty by the last search.
void WinHtmlSelectElementImp::addFileOptions(std::vector<std::string> paths, std::string& folder,
                                             std::vector<std::string>& names) {
    for (const std::string& path : paths) {
        // The last backslash parts the folder from the patterns: "C:\logs\*.txt|log" gives the
        // folder "C:\logs" and the patterns "*.txt|log".
        const std::size_t slash = path.rfind('\\');
        const std::string pathFolder = slash == std::string::npos ? path : path.substr(0, slash);
        const std::string patterns = slash == std::string::npos ? path : path.substr(slash + 1);
        if (collectMatchingFiles(pathFolder, patterns, names) > 0) {
            folder = pathFolder;
            return;
        }
    }
}

int WinHtmlSelectElementImp::collectMatchingFiles(const std::string& folder, std::string patternList,
                                                  std::vector<std::string>& names) {
    // The added bar closes the last pattern, so the loop handles it like the others. Clearing
    // names drops what a previous folder left there.
    patternList += "|";
    names.clear();
    int found = 0;
    std::size_t start = 0;
    // The step must set start before the next search uses it. With "*.txt|log|" the bars at 5 and
    // 9 give the pieces 0 to 4 and 6 to 8.
    for (std::size_t bar = patternList.find('|'); bar != std::string::npos;
         start = bar + 1, bar = patternList.find('|', start)) {
        std::string pattern = patternList.substr(start, bar - start);
        // Only spaces in front are cut, so "a| b" works; a piece made of spaces alone becomes
        // empty.
        pattern.erase(0, pattern.find_first_not_of(' ') == std::string::npos
                             ? pattern.size()
                             : pattern.find_first_not_of(' '));
        // The star and the dot are brought to one form: "*.txt", ".txt" and "txt" all become
        // ".txt", and the search below puts a single star in front.
        if (!pattern.empty() && pattern.front() == '*')
            pattern.erase(0, 1);
        if (pattern.empty() || pattern.front() != '.')
            pattern.insert(0, ".");
        std::string search = folder;
        if (search.empty() || search.back() != '\\')
            search += "\\";
        search += "*" + pattern;

        WIN32_FIND_DATAA data;
        HANDLE handle = FindFirstFileA(search.c_str(), &data);
        // No match for this pattern is no error; the remaining patterns still get their turn.
        if (handle == INVALID_HANDLE_VALUE)
            continue;
        do {
            const std::string name = data.cFileName;
            // In a do loop, continue goes on to the condition, so FindNextFileA still advances
            // past a skipped entry.
            if (name.empty() || name == "." || name == ".." ||
                (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                continue;
            names.push_back(name);
            ++found;
        } while (FindNextFileA(handle, &data));
        FindClose(handle);
    }
    return found;
}

} // namespace InternetExplorerIntegration
