#pragma once

#include <map>
#include <memory>
#include <vector>

#include "toolkit/graphics/Insets.h"
#include "toolkit/mvc/MvcComponent.h"
#include "toolkit/mvc/MvcComponentIter.h"

namespace MvcMgmt {

class MvcLayoutMgr;

// A component holding children in painting and hit-test order, some of them
// also under integer keys, and laying them out through a layout manager.
// Every insertion sets the child's parent and invalidates the container; no
// removal touches the child's parent or key, nor the container's validity.
class MvcContainer : public MvcComponent {
public:
    MvcContainer();
    ~MvcContainer() override;

    void paint(GraphicsMgmt::Graphics& graphics) override;
    void validate() override;
    // The first visible hit in list order; child containers are asked
    // without testing their own bounds. Never the container itself.
    const MvcComponentPtr& getComponentAt(int x, int y) override;
    const GraphicsMgmt::Size& getMinimumSize() override;
    const GraphicsMgmt::Size& getPreferredSize() override;
    const GraphicsMgmt::Size& getMaximumSize() override;
    // Marks only this container; it does not forward to its own parent.
    void invalidate() override;

    virtual void doLayout();
    // pos -1 appends, 0 to the count inserts at that index; anything else
    // throws and adds nothing.
    virtual void add(const MvcComponentPtr& child, int pos);
    virtual void addComponent(const MvcComponentPtr& child);
    virtual void markValid() { m_valid = true; }
    // pos -1 or past the last child appends; otherwise the child takes
    // index pos + 1.
    virtual void insertAfter(const MvcComponentPtr& child, int pos);
    // pos -1 or past the last child appends, 0 puts it first; otherwise the
    // child takes index pos - 1 (not pos).
    virtual void insertBefore(const MvcComponentPtr& child, int pos);
    // Takes the first entry holding the same object out of the list (the key
    // map keeps its own reference) and answers it, or a null pointer.
    virtual MvcComponentPtr remove(const MvcComponentPtr& child);
    virtual void removeAll();
    virtual void setLayout(MvcLayoutMgr* layout) { m_layout = layout; }
    virtual MvcLayoutMgr* getLayout() const { return m_layout; }
    virtual int getComponentCount() const { return static_cast<int>(m_children.size()); }
    virtual GraphicsMgmt::Insets& getInsets() { return m_insets; }
    virtual void setInsets(const GraphicsMgmt::Insets& insets) { m_insets = insets; }
    virtual GraphicsMgmt::Color getBorderColor() const { return m_borderColor; }
    virtual void setBorderColor(const GraphicsMgmt::Color& color) { m_borderColor = color; }
    // Appends and records the child under the key; throws when the key is
    // taken.
    virtual void addWithKey(const MvcComponentPtr& child, int key);
    // Removes the keyed child from the list and forgets the key; a null
    // pointer when the key is absent or the child was already removed.
    virtual MvcComponentPtr removeWithKey(int key);

    // A null pointer when no child has the key.
    MvcComponentPtr getWithKey(int key) const;
    // Throws when pos is not below the count.
    MvcComponentPtr getComponent(int pos) const;
    // The same without a copy or a check, for the loops that walk every
    // child: pos must be below componentCount.
    const MvcComponentPtr& componentAt(std::size_t pos) const { return m_children[pos]; }
    std::size_t componentCount() const { return m_children.size(); }
    MvcComponentIter getComponents() const { return MvcComponentIter(m_children); }

private:
    friend class MvcComponent; // takes the liveness token in setParent

    void insertAt(const MvcComponentPtr& child, std::size_t index);
    void adopt(const MvcComponentPtr& child);
    void makeRoomForChildren();
    // Made when the first child takes it: most containers of a page (its
    // texts and fields) never hold a child.
    const std::shared_ptr<const bool>& livenessToken();

    bool m_valid = false;
    GraphicsMgmt::Insets m_insets;
    GraphicsMgmt::Color m_borderColor;
    std::vector<MvcComponentPtr> m_children;
    std::map<int, MvcComponentPtr> m_keyedChildren;
    MvcLayoutMgr* m_layout = nullptr;
    std::shared_ptr<const bool> m_alive;
};

} // namespace MvcMgmt
