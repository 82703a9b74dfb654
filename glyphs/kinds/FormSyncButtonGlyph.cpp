/*
 * Each constructor stores one kind of jump target and leaves the other pointer
 * default-constructed, so the overload chosen at creation fixes which target the button carries;
 * size and drawing come from ButtonGlyph.
 */
#include "glyphs/kinds/FormSyncButtonGlyph.h"

#include "glyphs/tree/GlyphVisitor.h"

namespace GlyphMgmt {

FormSyncButtonGlyph::FormSyncButtonGlyph(const GraphicsMgmt::DIBitmap& bitmap,
                                         const FormSyncInfoPtr& syncInfo)
    : ButtonGlyph(bitmap), m_syncInfo(syncInfo) {}

FormSyncButtonGlyph::FormSyncButtonGlyph(const GraphicsMgmt::DIBitmap& bitmap,
                                         const FormAuditSyncInfoPtr& auditSyncInfo)
    : ButtonGlyph(bitmap), m_auditSyncInfo(auditSyncInfo) {}

FormSyncButtonGlyph::~FormSyncButtonGlyph() = default;

void FormSyncButtonGlyph::accept(GlyphVisitor& visitor) {
    visitor.visitFormSyncButton(this);
}

} // namespace GlyphMgmt
