#pragma once

#include <string>

#include "datatier/reports/AuditMessage.h"
#include "glyphs/compilers/ReportGlyphCompiler.h"
#include "toolkit/graphics/DIBitmap.h"

namespace GlyphReportMgmt {

// Builds the pages of the error check from its messages: the list of
// errors, warnings and tips with a jump button per message, the page of
// one message with its location, advice and help link, and the summary of
// the counts. Each message row keeps where its message points; the first
// one is the compiler's form audit position.
class AuditReportCompiler : public GlyphMgmt::ReportGlyphCompiler {
public:
    explicit AuditReportCompiler(const DataMgmt::TaxReturnHandle* taxReturn);
    ~AuditReportCompiler() override;

    // The caller owns every page returned.
    GlyphMgmt::ReportGlyph* buildAuditReport(const AuditMgmt::AuditMessageIter& errors, int errorCount,
                                             const AuditMgmt::AuditMessageIter& warnings, int warningCount,
                                             const AuditMgmt::AuditMessageIter& tips, int tipCount,
                                             bool eFile, bool showEmptySections);
    void buildAuditSection(const std::string& name, int count, const GraphicsMgmt::DIBitmap& icon,
                           AuditMgmt::AuditMessageIter messages, bool isError, bool showEmptySections);
    void addAuditMessageRow(const AuditMgmt::AuditMessage& message, int index, bool isError);
    GlyphMgmt::ReportGlyph* buildAuditMessagePage(const GlyphMgmt::FormAuditSyncInfoPtr& info,
                                                  bool formPaneShown);
    // An empty page; only the message's position is kept.
    GlyphMgmt::ReportGlyph* buildAuditMessageSync(const AuditMgmt::AuditMessagePtr& message, int index,
                                                  bool isError);
    GlyphMgmt::ReportGlyph* buildAuditSummary(int errorCount, int warningCount);

    // The counts given to the last buildAuditReport.
    int getErrorCount() const { return m_errorCount; }
    int getWarningCount() const { return m_warningCount; }

private:
    GlyphMgmt::FormAuditSyncInfoPtr makeSyncInfo(const AuditMgmt::AuditMessage& message, int index,
                                                 bool isError) const;
    void addSectionHeader(const std::string& name, int count, const GraphicsMgmt::DIBitmap& icon, bool tips);
    void addAdvice(const GlyphMgmt::FormAuditSyncInfo& info, bool formPaneShown);
    void addHelpLink(const std::string& helpId);
    void addSummaryLine(const GraphicsMgmt::DIBitmap& icon, int count, const std::string& name,
                        const std::string& advice);

    GraphicsMgmt::DIBitmap m_errorsIcon;
    GraphicsMgmt::DIBitmap m_warningsIcon;
    GraphicsMgmt::DIBitmap m_tipsIcon;
    GraphicsMgmt::DIBitmap m_errorButton;
    GraphicsMgmt::DIBitmap m_warningButton;
    GraphicsMgmt::DIBitmap m_tipButton;
    GraphicsMgmt::DIBitmap m_summaryErrorsIcon;
    GraphicsMgmt::DIBitmap m_summaryWarningsIcon;
    int m_errorCount = 0;
    int m_warningCount = 0;
    int m_tipCount = 0;
};

} // namespace GlyphReportMgmt
