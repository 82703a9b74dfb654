/*
 * Answers queries for lists of elements by walking the tree on demand and keeping the result under
 * the document's version number. Both get_length and item go through members(), which rebuilds the
 * list once that version has changed. tags() leaves the list alone and creates another collection
 * with the same parent and a tag of its own.
 */
#include "platform/browser/Collection.h"

#include "platform/browser/Document.h"
#include "platform/browser/Element.h"
#include "platform/browser/Strings.h"

namespace browser {

ElementCollection::ElementCollection(Document& document, Element* parent, std::u16string tag)
    : m_document(document), m_parent(parent), m_tag(lowerAscii(tag)) {
    // Keeps the document, and so the nodes it owns, from being destroyed while m_parent and
    // m_members point at them.
    m_document.AddRef();
}

ElementCollection::~ElementCollection() {
    m_document.Release();
}

ElementCollection* ElementCollection::create(Document& document, Element* parent, std::u16string tag) {
    return new ElementCollection(document, parent, std::move(tag));
}

ULONG ElementCollection::Release() {
    return dropReference(this, m_refs);
}

HRESULT ElementCollection::QueryInterface(REFIID iid, void** object) {
    return answerQuery(this, iid, IID_IHTMLElementCollection, object);
}

const std::vector<Element*>& ElementCollection::members() {
    // The version alone cannot tell a new collection from a filled one, because m_membersVersion
    // starts at 0; the flag forces the first walk.
    if (m_membersValid && m_membersVersion == m_document.version())
        return m_members;
    m_members.clear();
    auto matches = [this](const Element* element) { return m_tag.empty() || element->is(m_tag); };
    if (m_parent == nullptr) {
        for (Element* element : m_document.elementsInOrder()) {
            if (matches(element))
                m_members.push_back(element);
        }
    } else {
        // Only direct children are looked at, unlike the whole-document case, which takes elements
        // at any depth. Text and comment nodes yield no element.
        for (Node* child : m_parent->children()) {
            Element* element = child->asElement();
            if (element != nullptr && matches(element))
                m_members.push_back(element);
        }
    }
    m_membersVersion = m_document.version();
    m_membersValid = true;
    return m_members;
}

HRESULT ElementCollection::get_length(LONG* length) {
    if (length == nullptr)
        return E_POINTER;
    *length = static_cast<LONG>(members().size());
    return S_OK;
}

HRESULT ElementCollection::item(VARIANT name, VARIANT, IDispatch** element) {
    if (element == nullptr)
        return E_POINTER;
    *element = nullptr;
    const std::vector<Element*>& list = members();
    // A position outside the list is not an error: with three elements, 3 or -1 gives S_OK and a
    // null element.
    if (name.vt == VT_I4 || name.vt == VT_I2) {
        const LONG position = name.vt == VT_I4 ? name.lVal : name.iVal;
        if (position >= 0 && static_cast<std::size_t>(position) < list.size())
            return giveOut<IDispatch>(list[static_cast<std::size_t>(position)]->html(), element);
        return S_OK;
    }
    if (name.vt == VT_BSTR) {
        const std::u16string wanted = fromBstr(name.bstrVal);
        // The first element in list order whose id or name matches wins; later ones with the same
        // name cannot be reached this way.
        for (Element* candidate : list) {
            const std::u16string* id = candidate->findAttribute(u"id");
            const std::u16string* named = candidate->findAttribute(u"name");
            if ((id != nullptr && equalsNoCase(*id, wanted)) ||
                (named != nullptr && equalsNoCase(*named, wanted)))
                return giveOut<IDispatch>(candidate->html(), element);
        }
        return S_OK;
    }
    return E_INVALIDARG;
}

HRESULT ElementCollection::tags(VARIANT tag, IDispatch** collection) {
    if (collection == nullptr)
        return E_POINTER;
    *collection = nullptr;
    if (tag.vt != VT_BSTR)
        return E_INVALIDARG;
    // On a list filtered to "td", " TD " becomes "td" and keeps the elements, while "tr" gives an
    // empty list.
    const std::u16string wanted = lowerAscii(trimSpaces(fromBstr(tag.bstrVal)));
    // A filter on a filtered list finds only what both filters let through;
    // "\x01" is a tag nothing has.
    if (wanted.empty() || (!m_tag.empty() && wanted != m_tag))
        *collection = create(m_document, m_parent, u"\x01");
    else
        *collection = create(m_document, m_parent, wanted);
    return S_OK;
}

} // namespace browser
