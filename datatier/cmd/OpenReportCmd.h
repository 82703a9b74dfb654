#pragma once

#include <string>
#include <vector>

#include "core/mvc/MvcMessage.h"
#include "datatier/model/SequenceIter.h"
#include "datatier/reports/EntryList.h"
#include "datatier/reports/ParagraphReports.h"
#include "datatier/reports/YourEntriesReport.h"

namespace ReportMgmt {

// The per-return entry reports an OpenReportCmd carries.
class YourEntriesReportIter : public DataMgmt::SequenceIter<YourEntriesReportPtr> {
public:
    using SequenceIter::SequenceIter;
    YourEntriesReportPtr getYourEntriesReport() const {
        return current("YourEntriesReportIter", "getYourEntriesReport");
    }
};

} // namespace ReportMgmt

namespace CmdMgmt {

// A report the data tier made for the report window: its kind and whichever
// content that kind has (paragraphs, an entry list, per-return entry
// reports, or a title and markup text).
class OpenReportCmd : public MvcMgmt::MvcMessage {
public:
    static constexpr short kId = 1237;

    explicit OpenReportCmd(int reportType) : MvcMessage(kId), m_reportType(reportType) {}

    int getReportType() const { return m_reportType; }
    ReportMgmt::ParagraphDescIter getReportParagraphs() const {
        return ReportMgmt::ParagraphDescIter(m_paragraphs);
    }
    DataMgmt::EntryListIter getReportEntries() const { return m_entries.getIterator(); }
    ReportMgmt::YourEntriesReportIter getYourEntriesReports() const { return reportsOf(5); }
    ReportMgmt::YourEntriesReportIter getRNIRAEntriesReports() const { return reportsOf(9); }
    ReportMgmt::YourEntriesReportIter getPindrelReports() const { return reportsOf(10); }
    ReportMgmt::YourEntriesReportIter getSpouseFormsReports() const { return reportsOf(11); }
    const std::string& getReportTitle() const { return m_title; }
    const std::string& getReportContents() const { return m_contents; }

    void setParagraphs(std::vector<ReportMgmt::ParagraphDescPtr> paragraphs) {
        m_paragraphs = std::move(paragraphs);
    }
    void setEntries(const DataMgmt::EntryList& entries) { m_entries = entries; }
    void setEntriesReports(std::vector<ReportMgmt::YourEntriesReportPtr> reports) {
        m_reports = std::move(reports);
    }
    void setText(const std::string& title, const std::string& contents) {
        m_title = title;
        m_contents = contents;
    }

private:
    // The entry reports belong to one kind; the other kinds' lists are empty.
    ReportMgmt::YourEntriesReportIter reportsOf(int reportType) const {
        return ReportMgmt::YourEntriesReportIter(
            reportType == m_reportType ? m_reports : std::vector<ReportMgmt::YourEntriesReportPtr>());
    }

    int m_reportType;
    std::vector<ReportMgmt::ParagraphDescPtr> m_paragraphs;
    DataMgmt::EntryList m_entries{DataMgmt::kEntryListLocal, "report"};
    std::vector<ReportMgmt::YourEntriesReportPtr> m_reports;
    std::string m_title;
    std::string m_contents;
};

} // namespace CmdMgmt
