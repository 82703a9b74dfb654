#pragma once

#include <string>

#include "core/mvc/MvcMessage.h"
#include "datatier/callbacks/ReviewInitiator.h"
#include "datatier/model/DisplayList.h"
#include "datatier/reports/ParagraphReports.h"

namespace CmdMgmt {

// Ids of the plain messages the interview's page events send.
enum InterviewMessageId : short {
    kMsg_FilingRejectedAgain = 1252, // the report window is to close
    kMsg_PrintPage = 1269,           // print the interview page
    kMsg_PrintReport = 1270,         // print the page's report
    kMsg_PrintReturn = 1282,         // print the return
};

// Sent (1254) to start a professional review with the initiator it carries.
class ProfessionalReviewCmd : public MvcMgmt::MvcMessage {
public:
    static constexpr short kId = 1254;

    explicit ProfessionalReviewCmd(const ReviewMgmt::ReviewInitiatorPtr& initiator)
        : MvcMessage(kId), m_initiator(initiator) {}
    const ReviewMgmt::ReviewInitiatorPtr& getReviewInitiator() const { return m_initiator; }

private:
    ReviewMgmt::ReviewInitiatorPtr m_initiator;
};

// Sent (1258) after a page that has a report of its own was shown: the
// report the page prints, as a display list (type 7) or as markup (type 8).
class OpenSpecialFormatReportCmd : public MvcMgmt::MvcMessage {
public:
    static constexpr short kId = 1258;
    enum { kDisplayListReport = 7, kMarkupReport = 8 };

    OpenSpecialFormatReportCmd(int reportType, const DataMgmt::DisplayListPtr& displayList,
                               const std::string& markup)
        : MvcMessage(kId), m_reportType(reportType), m_displayList(displayList), m_markup(markup) {}
    int getReportType() const { return m_reportType; }
    const DataMgmt::DisplayListPtr& getDLContent() const { return m_displayList; }
    const std::string& getStringContent() const { return m_markup; }

private:
    int m_reportType;
    DataMgmt::DisplayListPtr m_displayList;
    std::string m_markup;
};

// Sent (1250) after a File page with a filing checklist was shown: the
// checklist the page prints.
class OpenFilingChecklistCmd : public MvcMgmt::MvcMessage {
public:
    static constexpr short kId = 1250;

    explicit OpenFilingChecklistCmd(const ReportMgmt::ParagraphDescIter& paragraphs)
        : MvcMessage(kId), m_paragraphs(paragraphs) {}
    // A walk over the checklist's paragraphs from the first.
    ReportMgmt::ParagraphDescIter getReportParagraphs() const {
        ReportMgmt::ParagraphDescIter paragraphs = m_paragraphs;
        paragraphs.reset();
        return paragraphs;
    }

private:
    ReportMgmt::ParagraphDescIter m_paragraphs;
};

} // namespace CmdMgmt
