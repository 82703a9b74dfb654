#pragma once

// A node of a page's tree: an element, a run of text or a comment. Nodes
// belong to their document, which frees them all when it goes; a node taken
// out of the tree stays alive, detached, as long as the document does.

#include <string>
#include <vector>

namespace browser {

class Document;
class Element;

class Node {
public:
    enum class Kind { Element, Text, Comment };

    Node(Kind kind, Document& document) : m_kind(kind), m_document(&document) {}
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Kind kind() const { return m_kind; }
    bool isElement() const { return m_kind == Kind::Element; }
    // This node as an element, or nullptr.
    Element* asElement();
    const Element* asElement() const;
    Document& document() const { return *m_document; }
    Element* parent() const { return m_parent; }
    const std::vector<Node*>& children() const { return m_children; }

    // The characters of a text or comment node.
    const std::u16string& text() const { return m_text; }
    void setText(std::u16string text);

    // Tree changes; each tells the document. append takes the child out of
    // its old place first. The caller checks that no cycle arises.
    void append(Node* child);
    void remove(Node* child);
    void removeAllChildren();
    // Whether other is this node or lies inside it.
    bool contains(const Node* other) const;
    // Ancestors above this node.
    std::size_t depth() const;

private:
    Kind m_kind;
    Document* m_document;
    Element* m_parent = nullptr;
    std::vector<Node*> m_children;
    std::u16string m_text;
};

} // namespace browser
