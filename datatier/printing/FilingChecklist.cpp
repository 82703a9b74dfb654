#include "datatier/printing/FilingChecklist.h"

#include <string>
#include <vector>

#include "datatier/model/TaxDataStoreHandle.h"

namespace ReportMgmt {

FilingChecklistReport::~FilingChecklistReport() = default;

} // namespace ReportMgmt

namespace DataPrintMgmt {

namespace {

ReportMgmt::ParagraphDescPtr paragraph(const std::string& text, int style) {
    return ReportMgmt::ParagraphDescPtr(new ReportMgmt::ParagraphDesc(
        text, style, ReportMgmt::kSpacingNewParagraph, ReportMgmt::kAlignLeft, 0));
}

} // namespace

ReportMgmt::FilingChecklistReportPtr generateFilingChecklistCoverPage(const DataMgmt::TaxDataStoreHandle&,
                                                                      DataMgmt::TaxReturnType returnType,
                                                                      int filingMethod) {
    const bool federal = returnType == DataMgmt::kFederalReturn;
    const std::string authority = federal ? "the IRS" : "your state's tax agency";
    std::vector<ReportMgmt::ParagraphDescPtr> paragraphs;
    paragraphs.push_back(paragraph("Filing Checklist", ReportMgmt::kParagraphHeading1));
    paragraphs.push_back(
        paragraph(federal ? "2006 Federal Income Tax Return" : "2006 State Income Tax Return",
                  ReportMgmt::kParagraphHeading2));
    if (!federal) {
        // The program figures some lines of the state's form only, and
        // prints it marked as not for filing. The state's due date is its
        // own: California does not keep the federal April 17.
        paragraphs.push_back(
            paragraph("Mavlet does not prepare this return for filing.", ReportMgmt::kParagraphStrong));
        paragraphs.push_back(
            paragraph("The state form it prints holds the lines it figures and is marked NOT "
                      "FOR FILING.",
                      ReportMgmt::kParagraphPlain));
        paragraphs.push_back(
            paragraph("Copy its figures onto the state's own form, with the lines that apply "
                      "to you, and file that with " +
                          authority + " by its due date (California's is April 16, 2007).",
                      ReportMgmt::kParagraphPlain));
    } else if (filingMethod == kFileElectronically) {
        paragraphs.push_back(
            paragraph("You have chosen to file electronically.", ReportMgmt::kParagraphStrong));
        paragraphs.push_back(paragraph("Keep this printed copy with your records; do not mail it.",
                                       ReportMgmt::kParagraphPlain));
        paragraphs.push_back(paragraph("Keep your Forms W-2 and the other statements you received.",
                                       ReportMgmt::kParagraphPlain));
    } else {
        paragraphs.push_back(paragraph("You have chosen to file by mail.", ReportMgmt::kParagraphStrong));
        paragraphs.push_back(paragraph("Sign and date your return.", ReportMgmt::kParagraphPlain));
        paragraphs.push_back(paragraph("Attach Copy B of each Form W-2 to the front of your return.",
                                       ReportMgmt::kParagraphPlain));
        paragraphs.push_back(paragraph("Mail the forms for filing to " + authority + " by April 17, 2007.",
                                       ReportMgmt::kParagraphPlain));
    }
    return ReportMgmt::FilingChecklistReportPtr(new ReportMgmt::FilingChecklistReport(std::move(paragraphs)));
}

} // namespace DataPrintMgmt
