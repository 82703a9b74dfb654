/*
 * Keeps a list of glyph pointers with ids and finds out what a listed glyph does by sending a
 * small visitor through it. The visitor stores what it meets, and the look-up reads the result
 * once accept returns. Link words and pictures hold no target themselves, so their visitors climb
 * to the parent glyph, while buttons answer directly. Marking works the same way but changes the
 * button's state instead of collecting a result.
 */
#include "glyphs/tree/GlyphHotSpots.h"

#include "glyphs/kinds/FormSyncButtonGlyph.h"
#include "glyphs/kinds/HypertextGlyph.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/tree/HotSpotVisitors.h"

namespace GlyphMgmt {

namespace {

constexpr int ButtonNormal = 0;
constexpr int ButtonSelected = 1;
constexpr int ButtonUnderMouse = 2;

// Lets the glyph's parent accept the visitor, one level up only: a word of a
// link thus reaches the hypertext glyph (and its siblings) it stands among.
void climbOnce(GlyphVisitor& visitor, bool& climbing, Glyph* glyph) {
    // The parent's accept walks back down to the same word, which calls this again. Without the
    // flag the two would call each other without end.
    if (climbing)
        return;
    Glyph* parent = glyph->getParentGlyph();
    if (parent == nullptr)
        return;
    climbing = true;
    parent->accept(visitor);
    // Cleared only after the parent's walk is over, so the same visitor can climb again from a
    // later glyph.
    climbing = false;
}

} // namespace

GlyphHotSpots::~GlyphHotSpots() = default;

// Duplicates are kept. A glyph added with id 3 and then 4 answers 3, but is marked twice.
void GlyphHotSpots::addHotSpot(Glyph* glyph, int id) {
    m_hotSpots.emplace_back(glyph, id);
}

int GlyphHotSpots::getHotSpotId(const Glyph* glyph) const {
    for (const auto& [spot, id] : m_hotSpots)
        if (spot == glyph)
            return id;
    return -1;
}

bool GlyphHotSpots::isRegistered(const Glyph* glyph) const {
    for (const auto& hotSpot : m_hotSpots)
        if (hotSpot.first == glyph)
            return true;
    return false;
}

HyperLinkInfoPtr GlyphHotSpots::getHyperLinkInfo(Glyph* glyph) const {
    // The pointer is only compared until it is found in the list, so an unregistered glyph is
    // never dereferenced.
    if (!isRegistered(glyph))
        return HyperLinkInfoPtr();
    GetHyperlinkGlyphVisitor visitor;
    glyph->accept(visitor);
    return visitor.getLinkInfo();
}

HypertextGlyph* GlyphHotSpots::getHypertextGlyph(Glyph* glyph) const {
    if (!isRegistered(glyph))
        return nullptr;
    GetHyperlinkGlyphVisitor visitor;
    glyph->accept(visitor);
    return visitor.getHypertext();
}

FormSyncInfoPtr GlyphHotSpots::getFormSyncInfo(Glyph* glyph) const {
    if (!isRegistered(glyph))
        return FormSyncInfoPtr();
    GetFormSyncGlyphVisitor visitor;
    glyph->accept(visitor);
    return visitor.getFormSyncInfo();
}

FormAuditSyncInfoPtr GlyphHotSpots::getFormAuditSyncInfo(Glyph* glyph) const {
    if (!isRegistered(glyph))
        return FormAuditSyncInfoPtr();
    GetFormAuditSyncGlyphVisitor visitor;
    glyph->accept(visitor);
    return visitor.getFormAuditSyncInfo();
}

void GlyphHotSpots::markClicked(Glyph* glyph, int id, bool selected) {
    for (const auto& hotSpot : m_hotSpots) {
        if (hotSpot.first != glyph)
            continue;
        // The id goes to the visitor as given and is not checked against the registered one.
        ClickedGlyphVisitor visitor(id, selected);
        glyph->accept(visitor);
    }
}

void GlyphHotSpots::markMouseOver(Glyph* glyph, GraphicsMgmt::Graphics* graphics, bool over) {
    for (const auto& hotSpot : m_hotSpots) {
        if (hotSpot.first != glyph)
            continue;
        MouseOverGlyphVisitor visitor(graphics, over);
        glyph->accept(visitor);
    }
}

void GetHyperlinkGlyphVisitor::visitImage(ImageGlyph* glyph) {
    climbOnce(*this, m_climbing, glyph);
}

void GetHyperlinkGlyphVisitor::visitText(TextGlyph* glyph) {
    climbOnce(*this, m_climbing, glyph);
}

// For a word in a link, visitText climbs and the parent's accept leads here. The begin flag is
// ignored because both values store the same link. If several hypertexts are visited, the last one
// wins.
void GetHyperlinkGlyphVisitor::visitHypertext(HypertextGlyph* glyph, bool) {
    m_linkInfo = glyph->getLinkInfo();
    m_hypertext = glyph;
}

void GetFormSyncGlyphVisitor::visitFormSyncButton(FormSyncButtonGlyph* glyph) {
    m_formSyncInfo = glyph->getSyncInfo();
}

void GetFormAuditSyncGlyphVisitor::visitFormSyncButton(FormSyncButtonGlyph* glyph) {
    m_formAuditSyncInfo = glyph->getAuditSyncInfo();
}

void ClickedGlyphVisitor::visitText(TextGlyph* glyph) {
    climbOnce(*this, m_climbing, glyph);
}

void ClickedGlyphVisitor::visitFormSyncButton(FormSyncButtonGlyph* glyph) {
    glyph->setState(m_selected ? ButtonSelected : ButtonNormal);
}

// The state is set before painting so that the repaint shows it. Moving off the button sets the
// normal state whatever the state was before, selected included.
void MouseOverGlyphVisitor::visitFormSyncButton(FormSyncButtonGlyph* glyph) {
    glyph->setState(m_over ? ButtonUnderMouse : ButtonNormal);
    if (m_graphics != nullptr)
        glyph->paint(*m_graphics);
}

} // namespace GlyphMgmt
