/*
 * Keeps an ordered child list beside a map of keyed children, and hands painting and hit tests to
 * the children, sizes and positions to the layout manager. Insertions end in adopt, which sets the
 * parent and clears the valid flag, so that the next paint or validate lays the children out. The
 * list and the map hold separate references: a child taken out by remove stays reachable by its
 * key until removeWithKey or removeAll.
 */
#include "toolkit/mvc/MvcContainer.h"

#include <string>

#include "datatier/base/MavletException.h"
#include "toolkit/mvc/MvcLayoutMgr.h"
#include "toolkit/mvc/MvcMgmtTempStorage.h"

namespace MvcMgmt {

namespace {

constexpr std::size_t FirstCapacity = 8;

} // namespace

MvcContainer::MvcContainer() = default;

MvcContainer::~MvcContainer() {
    // Children that outlive this container must see it gone before the
    // collections release them.
    m_alive.reset();
}

void MvcContainer::paint(GraphicsMgmt::Graphics& graphics) {
    // Laid out again on every paint until validate or markValid runs.
    if (!m_valid && m_layout != nullptr)
        m_layout->layoutContainer(this);
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        // The copy keeps the child alive should its own paint take it out of the list; the size is
        // read again on each round.
        MvcComponentPtr child = m_children[i];
        if (child->isVisible())
            child->paint(graphics);
    }
}

// Without a layout manager an invalid container stays invalid, so a manager set later still gets
// its first layout.
void MvcContainer::validate() {
    if (m_valid || m_layout == nullptr)
        return;
    m_layout->layoutContainer(this);
    markValid();
}

const MvcComponentPtr& MvcContainer::getComponentAt(int x, int y) {
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        MvcComponentPtr child = m_children[i];
        // A nested container answers only with something inside it, so a point over its bare
        // background falls through to the later siblings.
        if (dynamic_cast<MvcContainer*>(child.get()) != nullptr) {
            const MvcComponentPtr& hit = child->getComponentAt(x, y);
            if (!hit.isNull() && hit->isVisible())
                return storeTempComponent(hit);
        } else if (child->contains(x, y) && child->isVisible()) {
            // The answer is a reference, and the local child is gone once the method returns, so
            // the stored pointer is answered instead.
            return storeTempComponent(child);
        }
    }
    return storeNullComponent();
}

const GraphicsMgmt::Size& MvcContainer::getMinimumSize() {
    return m_layout != nullptr ? m_layout->minimumLayoutSize(this) : getMinimumSizeValue();
}

const GraphicsMgmt::Size& MvcContainer::getPreferredSize() {
    return m_layout != nullptr ? m_layout->preferredLayoutSize(this) : getPreferredSizeValue();
}

const GraphicsMgmt::Size& MvcContainer::getMaximumSize() {
    return m_layout != nullptr ? m_layout->maximumLayoutSize(this) : getMaximumSizeValue();
}

void MvcContainer::invalidate() {
    m_valid = false;
}

// Calls the manager's invalidateLayout, not layoutContainer, and leaves m_valid as it is.
void MvcContainer::doLayout() {
    if (m_layout != nullptr)
        m_layout->invalidateLayout(this);
}

void MvcContainer::add(const MvcComponentPtr& child, int pos) {
    if (pos == -1) {
        insertAt(child, m_children.size());
        return;
    }
    // The cast also catches negative positions: -2 becomes 4294967294, which is above the count,
    // and throws. A pos equal to the count passes and appends.
    if (static_cast<unsigned>(pos) > m_children.size())
        throw Exceptions::MavletException("Position greater than number of components", "MvcContainer",
                                          "add(MvcComponent *comp, MVInt32 pos)");
    insertAt(child, static_cast<unsigned>(pos));
}

void MvcContainer::addComponent(const MvcComponentPtr& child) {
    insertAt(child, m_children.size());
}

void MvcContainer::insertAfter(const MvcComponentPtr& child, int pos) {
    const std::size_t count = m_children.size();
    // With three children, pos 0 gives index 1 and pos 2 gives index 3, the end. Other negative
    // values turn into huge ones and append too.
    if (pos == -1 || static_cast<unsigned>(pos) >= count)
        insertAt(child, count);
    else
        insertAt(child, static_cast<unsigned>(pos) + 1);
}

void MvcContainer::insertBefore(const MvcComponentPtr& child, int pos) {
    const std::size_t count = m_children.size();
    if (pos == -1 || static_cast<unsigned>(pos) >= count)
        insertAt(child, count);
    else if (pos == 0)
        insertAt(child, 0);
    else
        insertAt(child, static_cast<unsigned>(pos) - 1);
}

MvcComponentPtr MvcContainer::remove(const MvcComponentPtr& child) {
    for (auto at = m_children.begin(); at != m_children.end(); ++at) {
        if (*at == child) {
            // Copied before the erase destroys the list's own pointer. The argument may itself
            // refer to that slot, so it is not read again afterwards.
            MvcComponentPtr removed = *at;
            m_children.erase(at);
            return removed;
        }
    }
    return MvcComponentPtr();
}

void MvcContainer::removeAll() {
    // Moved out first, so that children destroyed here find the container
    // already empty.
    std::vector<MvcComponentPtr> children;
    children.swap(m_children);
    std::map<int, MvcComponentPtr> keyed;
    // Locals are destroyed in reverse order: the map's references go first, then those of the
    // list.
    keyed.swap(m_keyedChildren);
}

// The key is checked before anything changes, so a throw leaves the list and the map as they were.
void MvcContainer::addWithKey(const MvcComponentPtr& child, int key) {
    if (m_keyedChildren.count(key) != 0)
        throw Exceptions::MavletException("An key with id " + std::to_string(key) + " already exists.",
                                          "MvcContainer", "addWithKey");
    makeRoomForChildren();
    m_children.push_back(child);
    m_keyedChildren.emplace(key, child);
    child->setKey(key);
    adopt(child);
}

MvcComponentPtr MvcContainer::removeWithKey(int key) {
    auto found = m_keyedChildren.find(key);
    if (found == m_keyedChildren.end())
        return MvcComponentPtr();
    // A reference of its own, so that the child outlives its map entry until the method returns,
    // even when the list no longer holds it.
    const MvcComponentPtr keyed = found->second;
    MvcComponentPtr removed = remove(keyed);
    m_keyedChildren.erase(key);
    return removed;
}

MvcComponentPtr MvcContainer::getWithKey(int key) const {
    auto found = m_keyedChildren.find(key);
    return found == m_keyedChildren.end() ? MvcComponentPtr() : found->second;
}

MvcComponentPtr MvcContainer::getComponent(int pos) const {
    // A negative pos becomes a huge unsigned value, so -1 throws here as well.
    if (static_cast<unsigned>(pos) >= m_children.size())
        throw Exceptions::MavletException("Position greater than number of components.", "MvcContainer",
                                          "getComponent(MVInt32 pos)");
    return m_children[static_cast<unsigned>(pos)];
}

// The index must not exceed the count; the callers check or clamp it first.
void MvcContainer::insertAt(const MvcComponentPtr& child, std::size_t index) {
    makeRoomForChildren();
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), child);
    adopt(child);
}

// Room for a few children at once: growing one at a time copies every
// pointer each time, and a container rarely holds only one.
void MvcContainer::makeRoomForChildren() {
    // Capacity is tested, not size: a list emptied by remove keeps its storage, while the swap in
    // removeAll leaves none and the next insertion reserves again.
    if (m_children.capacity() == 0)
        m_children.reserve(FirstCapacity);
}

// The value is always true and carries nothing; what counts is ownership. Once the destructor
// resets m_alive, a std::weak_ptr to the token expires, provided nobody else holds it shared.
const std::shared_ptr<const bool>& MvcContainer::livenessToken() {
    if (!m_alive)
        m_alive = std::make_shared<const bool>(true);
    return m_alive;
}

void MvcContainer::adopt(const MvcComponentPtr& child) {
    child->setParent(this);
    invalidate();
}

} // namespace MvcMgmt
