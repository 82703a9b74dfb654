#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/smartpointers/CountedPtr.h"
#include "datatier/model/SequenceIter.h"

namespace ReportMgmt {

enum eParagraphStyle {
    kParagraphHeading1 = 0,
    kParagraphHeading2 = 1,
    kParagraphStrong = 2,
    kParagraphPlain = 3,
    kParagraphPlain2 = 4,
    kParagraphLink = 5,
    kParagraphTableStart = 6,
    kParagraphTableEnd = 7,
    kParagraphRuled = 8
};

// Where a paragraph's text stands against the text around it; the values
// 0 to 4 are the only ones a report page shows.
enum eParagraphSpacing {
    kSpacingNewParagraph = 0,
    kSpacingLineBreakThenParagraph = 1,
    kSpacingParagraphBothSides = 2,
    kSpacingLineBreak = 3,
    kSpacingInline = 4
};

enum eParagraphAlignment { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };

// One paragraph of a report the data tier writes: its text, style, spacing,
// alignment, and inside a table its column (0 starts a row).
class ParagraphDesc {
public:
    ParagraphDesc(const std::string& text, int style, int spacing, int alignment, std::uint8_t column);
    virtual ~ParagraphDesc();

    const std::string& getText() const { return m_text; }
    int getStyle() const { return m_style; }
    int getSpacing() const { return m_spacing; }
    int getAlignment() const { return m_alignment; }
    std::uint8_t getColumn() const { return m_column; }

private:
    std::string m_text;
    int m_style;
    int m_spacing;
    int m_alignment;
    std::uint8_t m_column;
};

SMARTPOINTERS_DECLARE_PTR(ParagraphDescPtr, ParagraphDesc);

// A link paragraph: its text is shown, its address is where it leads.
class HyperTextParagraphDesc : public ParagraphDesc {
public:
    HyperTextParagraphDesc(const std::string& text, const std::string& url, int spacing, int alignment);
    ~HyperTextParagraphDesc() override;

    const std::string& getURL() const { return m_url; }

private:
    std::string m_url;
};

class ParagraphDescIter : public DataMgmt::SequenceIter<ParagraphDescPtr> {
public:
    using SequenceIter::SequenceIter;
    ParagraphDescPtr getParagraphDescriptor() const {
        return current("ParagraphDescIter", "getParagraphDescriptor");
    }
};

// A report made of paragraphs.
class ParagraphBasedReport {
public:
    explicit ParagraphBasedReport(std::vector<ParagraphDescPtr> paragraphs);
    virtual ~ParagraphBasedReport();

    ParagraphDescIter getParagraphs() const { return ParagraphDescIter(m_paragraphs); }

private:
    std::vector<ParagraphDescPtr> m_paragraphs;
};

// The summary of one return: a title and a table of its main lines (label,
// value), laid out in one of three ways.
class TaxSummaryReport : public ParagraphBasedReport {
public:
    TaxSummaryReport(int returnType, const std::string& title, int layoutKind,
                     std::vector<ParagraphDescPtr> paragraphs);
    ~TaxSummaryReport() override;

    virtual std::string getTitle() const { return m_title; }
    virtual int getLayoutKind() const { return m_layoutKind; }
    int getReturnType() const { return m_returnType; }

private:
    int m_returnType;
    std::string m_title;
    int m_layoutKind;
};

SMARTPOINTERS_DECLARE_PTR(TaxSummaryReportPtr, TaxSummaryReport);

class TaxSummaryReportIter : public DataMgmt::SequenceIter<TaxSummaryReportPtr> {
public:
    using SequenceIter::SequenceIter;
    TaxSummaryReportPtr getTaxSummaryReport() const {
        return current("TaxSummaryReportIter", "getTaxSummaryReport");
    }
};

} // namespace ReportMgmt
