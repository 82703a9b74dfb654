#include "glyphs/reports/AuditReportCompiler.h"

#include <memory>

#include "datatier/base/StringUtils.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/DescHandles.h"
#include "glyphs/kinds/FormSyncButtonGlyph.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/reports/ReportStyle.h"
#include "toolkit/graphics/FontPool.h"

namespace GlyphReportMgmt {

using AuditMgmt::AuditMessage;
using AuditMgmt::AuditMessageIter;
using GlyphMgmt::FormAuditSyncInfo;
using GlyphMgmt::FormAuditSyncInfoPtr;
using GlyphMgmt::ReportGlyph;
using Utils::MVStringUtils;

namespace {

constexpr int TextFont = GraphicsMgmt::FontId_KBFont;
constexpr int BoldTextFont = GraphicsMgmt::FontId_BoldKBFont;
constexpr int FormButtonHotSpot = 4;
constexpr int ReviewReturnType = 1;

const char TipsSection[] = "General Tips";
const char NoHelp[] = "Empty";

// "1 Error", "2 Errors": the count with the name in its number.
std::string counted(int count, const std::string& name) {
    const bool one = count == 1 && !name.empty() && name.back() == 's';
    return std::to_string(count) + " " + (one ? name.substr(0, name.size() - 1) : name);
}

std::string trimmed(std::string text, bool trailing) {
    return MVStringUtils::trimString(text, true, trailing);
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

} // namespace

AuditReportCompiler::AuditReportCompiler(const DataMgmt::TaxReturnHandle* taxReturn)
    : ReportGlyphCompiler(*taxReturn), m_errorsIcon("audsfail", false), m_warningsIcon("audswarn", false),
      m_tipsIcon("audstips", false), m_errorButton("ergobtn", false), m_warningButton("wngobtn", false),
      m_tipButton("taxtpbtn", false), m_summaryErrorsIcon("afaildib", false),
      m_summaryWarningsIcon("awarndib", false) {}

AuditReportCompiler::~AuditReportCompiler() = default;

ReportGlyph* AuditReportCompiler::buildAuditReport(const AuditMessageIter& errors, int errorCount,
                                                   const AuditMessageIter& warnings, int warningCount,
                                                   const AuditMessageIter& tips, int tipCount, bool eFile,
                                                   bool showEmptySections) {
    std::unique_ptr<ReportGlyph> report(beginReport(nullptr));
    m_errorCount = errorCount;
    m_warningCount = warningCount;
    m_tipCount = tipCount;
    buildAuditSection(eFile ? "E-File Errors" : "Errors", errorCount, m_errorsIcon, errors, true,
                      showEmptySections);
    buildAuditSection("Warnings", warningCount, m_warningsIcon, warnings, false, showEmptySections);
    buildAuditSection(TipsSection, tipCount, m_tipsIcon, tips, false, showEmptySections);
    return report.release();
}

void AuditReportCompiler::addSectionHeader(const std::string& name, int count,
                                           const GraphicsMgmt::DIBitmap& icon, bool tips) {
    beginCellRow();
    if (!tips)
        beginCell(15);
    beginCell(35);
    addBitmapImage(icon);
    beginCell(100);
    if (!tips) {
        addTextParagraph(NormalFont, " ");
        addText(BoldTextFont, counted(count, name));
    }
    endCellRow();
}

void AuditReportCompiler::buildAuditSection(const std::string& name, int count,
                                            const GraphicsMgmt::DIBitmap& icon, AuditMessageIter messages,
                                            bool isError, bool showEmptySections) {
    const bool tips = name == TipsSection;
    if (messages.atEOL()) {
        if (showEmptySections && MVStringUtils::stricmp(name, TipsSection) != 0)
            addSectionHeader(name, count, icon, false);
        return;
    }
    addSectionHeader(name, count, icon, tips);
    Primitives::MVImmutableFormIdentifier currentForm;
    int currentCopy = 0;
    int index = 0;
    for (; !messages.atEOL(); messages.next()) {
        const AuditMgmt::AuditMessagePtr message = messages.getAuditMessage();
        if (message->getFormId() != currentForm || message->getCopyNumber() != currentCopy) {
            currentForm = message->getFormId();
            currentCopy = message->getCopyNumber();
            if (currentForm.isValid()) {
                beginCellRow();
                if (!tips)
                    beginCell(80);
                beginCell(370);
                addFormHeading(currentForm, currentCopy);
                endCellRow();
            }
        }
        addAuditMessageRow(*message, index, isError);
        ++index;
    }
}

FormAuditSyncInfoPtr AuditReportCompiler::makeSyncInfo(const AuditMessage& message, int index,
                                                       bool isError) const {
    return FormAuditSyncInfoPtr(
        new FormAuditSyncInfo(getTaxReturn(), message.getFormId(), message.getCopyNumber(),
                              message.getLineId(), message.getAuditHeader(), message.getMsg(), index,
                              message.getAuditFormat(), isError, message.getAuditHelpID()));
}

void AuditReportCompiler::addAuditMessageRow(const AuditMessage& message, int index, bool isError) {
    const bool tip = message.getMsgType() == AuditMgmt::kAuditTip;
    const bool testing = DataMgmt::MavletConfiguration::getInstance().isAuditTestingEnabled();
    const FormAuditSyncInfoPtr info = makeSyncInfo(message, index, isError);
    GlyphMgmt::FormSyncButtonGlyph* button = nullptr;
    if (!tip)
        button = new GlyphMgmt::FormSyncButtonGlyph(isError ? m_errorButton : m_warningButton, info);
    else if (message.getLineId() != Primitives::MVImmutableIdentifier(0))
        button = new GlyphMgmt::FormSyncButtonGlyph(m_tipButton, info);
    if (button != nullptr)
        getHotSpots()->addHotSpot(button, FormButtonHotSpot);
    setFormAuditSyncInfo(info);

    beginCellRow();
    if (button != nullptr) {
        beginCell(tip ? 70 : 140);
        addToParagraph(button);
    }
    beginCell(tip ? 400 : 450);
    addText(NormalFont, trimmed(message.getAuditHeader() + message.getMsg(), false));
    if (testing) {
        addText(BoldFont, message.getShowMessage() ? "-- YES --" : "-- NO --");
        addText(BoldFont, message.getAuditFormat() != 0 ? "-- NEW --" : "-- OLD --");
    }
    endCellRow();
}

ReportGlyph* AuditReportCompiler::buildAuditMessagePage(const FormAuditSyncInfoPtr& info,
                                                        bool formPaneShown) {
    std::unique_ptr<ReportGlyph> report(beginReport(nullptr));
    if (info->getAuditFormat() != 0)
        return report.release();
    const std::string header = info->getAuditHeader();
    if (!header.empty())
        addTextParagraph(BoldFont, trimmed(header, true) + " ");
    const std::string message = trimmed(info->getAuditMessage(), true);
    if (!header.empty()) {
        beginParagraph(1);
        addText(TextFont, message);
    } else {
        addTextParagraph(TextFont, message);
    }
    if (info->getFormId().isValid()) {
        addTextParagraph(BoldFont, "Location:");
        beginParagraph(1);
        addFormTitle(TextFont, info->getFormId(), info->getFormCopy(), 0, true, true);
    }
    addAdvice(*info, formPaneShown);
    if (info->getAuditHelpId() != NoHelp)
        addHelpLink(info->getAuditHelpId());
    return report.release();
}

void AuditReportCompiler::addAdvice(const FormAuditSyncInfo& info, bool formPaneShown) {
    const bool formValid = info.getFormId().isValid();
    const char mustFix[] = "You must fix this problem before filing.";
    const char changeBelow[] = "Make any changes in the form below. ";
    const char warningNote[] = "You don't have to clear all the Warning messages before filing your return.";
    if (info.isErrorMessage()) {
        if (formValid && info.getFieldId().isValid())
            addTextParagraph(TextFont,
                             "You must fix this problem before filing. Make any changes in the form below.");
        else if (!formPaneShown || getTaxReturn().getType() == ReviewReturnType)
            addTextParagraph(TextFont, mustFix);
        return;
    }
    if (!formPaneShown) {
        if (formValid)
            addTextParagraph(TextFont, changeBelow);
        addTextParagraph(BoldTextFont, "Note: ");
        addText(TextFont, warningNote);
    } else if (formValid) {
        addTextParagraph(TextFont, changeBelow);
        addTextParagraph(BoldTextFont, "Note: ");
        addText(NormalFont, warningNote);
    }
}

void AuditReportCompiler::addHelpLink(const std::string& helpId) {
    std::string target;
    if (contains(helpId, "vFedStateAudit"))
        target = "mv:TOPICHELP=SharedText,";
    else if (getTaxReturn().getType() == ReviewReturnType)
        target = "mv:TOPICHELP=ReviewTab,";
    else if (contains(helpId, "vStateAudit"))
        target = "mv:TOPICHELP=SharedTextSt,";
    else
        target = "mv:TOPICHELP=" + getTaxReturn().getTaxReturnDescriptor().getAbbreviation() + "info,";
    // Without a colon the whole id is both the topic and the text.
    target += helpId.substr(0, helpId.find_last_of(':'));
    const std::size_t colon = helpId.find(':');
    const std::string text = colon == std::string::npos ? helpId : helpId.substr(colon + 1);
    addBlankLine(TextFont);
    addLinkText(TextFont, text, makeHyperLinkInfo(target, 0));
}

ReportGlyph* AuditReportCompiler::buildAuditMessageSync(const AuditMgmt::AuditMessagePtr& message, int index,
                                                        bool isError) {
    std::unique_ptr<ReportGlyph> report(beginReport(nullptr));
    setFormAuditSyncInfo(makeSyncInfo(*message, index, isError));
    return report.release();
}

void AuditReportCompiler::addSummaryLine(const GraphicsMgmt::DIBitmap& icon, int count,
                                         const std::string& name, const std::string& advice) {
    beginCellRow();
    beginCell(35);
    addBitmapImage(icon);
    beginCell(400);
    addText(BoldTextFont, counted(count, name));
    beginParagraph(1);
    addText(NormalFont, advice);
    endCellRow();
}

ReportGlyph* AuditReportCompiler::buildAuditSummary(int errorCount, int warningCount) {
    std::unique_ptr<ReportGlyph> report(beginReport(nullptr));
    addSummaryLine(m_summaryErrorsIcon, errorCount, "Errors",
                   "You must fix all errors before filing your return.");
    addTextParagraph(NormalFont, " ");
    addSummaryLine(m_summaryWarningsIcon, warningCount, "Warnings",
                   "Review each warning, and if necessary, make any changes.");
    return report.release();
}

} // namespace GlyphReportMgmt
