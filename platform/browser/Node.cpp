/*
 * Keeps the links of the page's tree, changing a child's parent pointer and its parent's child
 * list together, and reports changes to the document. Taking a node out only unlinks it; nothing
 * here deletes nodes.
 */
#include "platform/browser/Node.h"

#include "platform/browser/Document.h"
#include "platform/browser/Element.h"

#include <algorithm>

namespace browser {

Element* Node::asElement() {
    return isElement() ? static_cast<Element*>(this) : nullptr;
}

const Element* Node::asElement() const {
    return isElement() ? static_cast<const Element*>(this) : nullptr;
}

void Node::setText(std::u16string text) {
    m_text = std::move(text);
    // Text outside the tree changes nothing shown.
    if (m_parent != nullptr)
        m_document->contentChanged(m_parent);
    else
        m_document->treeChanged();
}

void Node::append(Node* child) {
    // A node has one parent at a time. Appending a child already here moves it to the end. The
    // child must not contain this node, or the parent chain would become a loop.
    if (child->m_parent != nullptr)
        child->m_parent->remove(child);
    child->m_parent = asElement();
    m_children.push_back(child);
    m_document->contentChanged(asElement());
}

void Node::remove(Node* child) {
    auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found == m_children.end())
        return;
    m_children.erase(found);
    // Unlinked before the document is told, so it sees the finished change.
    child->m_parent = nullptr;
    m_document->contentChanged(asElement());
    m_document->nodeLeftTree(child);
}

void Node::removeAllChildren() {
    std::vector<Node*> children;
    // The list is emptied first, so every call to the document below finds all children already
    // detached.
    children.swap(m_children);
    for (Node* child : children)
        child->m_parent = nullptr;
    m_document->contentChanged(asElement());
    for (Node* child : children)
        m_document->nodeLeftTree(child);
}

// A node contains itself; null is contained in nothing.
bool Node::contains(const Node* other) const {
    for (const Node* node = other; node != nullptr; node = node->m_parent) {
        if (node == this)
            return true;
    }
    return false;
}

std::size_t Node::depth() const {
    std::size_t depth = 0;
    for (const Node* node = m_parent; node != nullptr; node = node->m_parent)
        ++depth;
    return depth;
}

} // namespace browser
