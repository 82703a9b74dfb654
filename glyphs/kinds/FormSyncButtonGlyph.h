#pragma once

#include "glyphs/kinds/ImageGlyph.h"
#include "glyphs/tree/FormSyncInfo.h"

namespace GlyphMgmt {

// A picture button that jumps into a form: to a field (the go-to-form
// button of screens and reports) or to the place of an error-check message.
// One of its two targets is null.
class FormSyncButtonGlyph : public ButtonGlyph {
public:
    FormSyncButtonGlyph(const GraphicsMgmt::DIBitmap& bitmap, const FormSyncInfoPtr& syncInfo);
    FormSyncButtonGlyph(const GraphicsMgmt::DIBitmap& bitmap, const FormAuditSyncInfoPtr& auditSyncInfo);
    ~FormSyncButtonGlyph() override;

    void accept(GlyphVisitor& visitor) override;

    FormSyncInfoPtr getSyncInfo() const { return m_syncInfo; }
    FormAuditSyncInfoPtr getAuditSyncInfo() const { return m_auditSyncInfo; }

private:
    FormSyncInfoPtr m_syncInfo;
    FormAuditSyncInfoPtr m_auditSyncInfo;
};

} // namespace GlyphMgmt
