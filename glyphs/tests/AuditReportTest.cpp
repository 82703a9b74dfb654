#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/persistence/PersistanceBridge.h"
#include "glyphs/kinds/FormSyncButtonGlyph.h"
#include "glyphs/kinds/HypertextGlyph.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/kinds/TextGlyph.h"
#include "glyphs/reports/AuditReportCompiler.h"

namespace {

using namespace GlyphMgmt;
using AuditMgmt::AuditMessage;
using AuditMgmt::AuditMessageIter;
using AuditMgmt::AuditMessagePtr;
using GlyphReportMgmt::AuditReportCompiler;
using Primitives::MVImmutableFormIdentifier;
using reporttest::describe;
using reporttest::glyphsOf;
using reporttest::Info;
using reporttest::lines;
using reporttest::StateForm;
using reporttest::W2;

const MVImmutableFormIdentifier NoForm;

AuditMessagePtr message(int type, const MVImmutableFormIdentifier& form, int copy, int line,
                        const std::string& header, const std::string& text) {
    AuditMessage::Fields fields;
    fields.msgType = type;
    fields.formId = form;
    fields.copyNumber = static_cast<std::uint16_t>(copy);
    fields.lineId = Primitives::MVImmutableIdentifier(line);
    fields.auditHeader = header;
    fields.msg = text;
    return AuditMessagePtr(new AuditMessage(fields));
}

class AuditReportTest : public reporttest::ReportTest {
protected:
    AuditReportTest() {
        DataMgmt::MavletConfiguration::initInstance(
            PersistanceMgmt::PersistanceMgr::getInstance().getPersistanceBridge());
    }
    ~AuditReportTest() override {
        DataMgmt::MavletConfiguration::freeInstance();
        PersistanceMgmt::PersistanceMgr::freeInstance();
    }

    const AuditMessageIter errors{{message(0, Info, 1, 1, "  First name: ", "is missing. "),
                                   message(0, Info, 1, 4, "", "Wages are negative."),
                                   message(0, NoForm, 0, 0, "", "Return is incomplete."),
                                   message(0, Info, 1, 1, "", "Again Info.")}};
    const AuditMessageIter warnings{{message(1, W2, 1, 10, "", "No withholding.")}};
    const AuditMessageIter tips{
        {message(5, W2, 1, 10, "", "Tip with line."), message(5, W2, 1, 0, "", "Tip without line.")}};
};

TEST_F(AuditReportTest, TheListShowsEachSectionWithItsFormsAndAButtonPerMessage) {
    AuditReportCompiler compiler(&federal);
    std::unique_ptr<ReportGlyph> page(
        compiler.buildAuditReport(errors, 4, warnings, 1, tips, 2, false, false));
    const std::vector<std::string> expected = {
        "row[cell15 cell35[P1[image31]] cell100[P0[' 4 Errors']]]",
        "row[cell80 cell370[P0['Info - Taxpayer information']]]",
        // Only the leading blanks of the joined header and message go.
        "row[cell140[P1[button41]] cell450[P1['First name: is missing. ']]]",
        "row[cell140[P1[button41]] cell450[P1['Wages are negative.']]]",
        "row[cell140[P1[button41]] cell450[P1['Return is incomplete.']]]",
        // The message without a form ended the group of the form before.
        "row[cell80 cell370[P0['Info - Taxpayer information']]]",
        "row[cell140[P1[button41]] cell450[P1['Again Info.']]]",
        "row[cell15 cell35[P1[image32]] cell100[P0[' 1 Warning']]]",
        "row[cell80 cell370[P0['W-2 - Wage and Tax Statement']]]",
        "row[cell140[P1[button42]] cell450[P1['No withholding.']]]",
        // Tips: the icon alone, no indents, and no button without a line.
        "row[cell35[P1[image33]] cell100]",
        "row[cell370[P0['W-2 - Wage and Tax Statement']]]",
        "row[cell70[P1[button43]] cell400[P1['Tip with line.']]]",
        "row[cell400[P1['Tip without line.']]]",
    };
    EXPECT_EQ(lines(*page), expected);
    EXPECT_EQ(compiler.getErrorCount(), 4);
    EXPECT_EQ(compiler.getWarningCount(), 1);

    // Each button is a hot spot that knows its message.
    const std::vector<FormSyncButtonGlyph*> buttons = glyphsOf<FormSyncButtonGlyph>(*page);
    ASSERT_EQ(buttons.size(), 6u);
    struct Expected {
        int formId, copy, fieldId, index;
        bool isError;
        std::string message;
    };
    const Expected targets[] = {
        {92, 1, 1, 0, true, "is missing. "},         {92, 1, 4, 1, true, "Wages are negative."},
        {0, 0, 0, 2, true, "Return is incomplete."}, {92, 1, 1, 3, true, "Again Info."},
        {52, 1, 10, 0, false, "No withholding."},    {52, 1, 10, 0, false, "Tip with line."},
    };
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const FormAuditSyncInfoPtr target = buttons[i]->getAuditSyncInfo();
        EXPECT_EQ(compiler.getHotSpots()->getHotSpotId(buttons[i]), 4);
        EXPECT_EQ(target->getFormId().getImmutableID(), targets[i].formId);
        EXPECT_EQ(target->getFormCopy(), targets[i].copy);
        EXPECT_EQ(target->getFieldId().getImmutableID(), targets[i].fieldId);
        EXPECT_EQ(target->getMessageIndex(), targets[i].index);
        EXPECT_EQ(target->isErrorMessage(), targets[i].isError);
        EXPECT_EQ(target->getAuditMessage(), targets[i].message);
        EXPECT_EQ(target->getTaxReturn(), federal);
    }
    EXPECT_EQ(compiler.getFormAuditSyncInfo().get(), buttons[0]->getAuditSyncInfo().get());
    EXPECT_EQ(compiler.getFormAuditSyncInfo()->getAuditHeader(), "  First name: ");
    EXPECT_GT(reporttest::layOut(*page, 640).height, 0);

    // Counts in the bold text font, form headings in bold, messages plain.
    const std::vector<TextGlyph*> texts = glyphsOf<TextGlyph>(*page);
    auto fontOf = [&texts](const std::string& word) {
        for (TextGlyph* text : texts)
            if (text->getText() == word)
                return text->getFontId();
        return -1;
    };
    EXPECT_EQ(fontOf("Errors"), 18);
    EXPECT_EQ(fontOf(" "), 1);
    EXPECT_EQ(fontOf("Info "), 3);
    EXPECT_EQ(fontOf("Wages "), 1);
}

TEST_F(AuditReportTest, EFileErrorsAreErrorsUnderAnotherName) {
    AuditReportCompiler compiler(&federal);
    std::unique_ptr<ReportGlyph> page(
        compiler.buildAuditReport(AuditMessageIter({message(0, NoForm, 0, 0, "", "Not for e-file.")}), 1,
                                  AuditMessageIter(), 0, AuditMessageIter(), 0, true, false));
    EXPECT_EQ(lines(*page),
              (std::vector<std::string>{"row[cell15 cell35[P1[image31]] cell100[P0[' 1 E-File Error']]]",
                                        "row[cell140[P1[button41]] cell450[P1['Not for e-file.']]]"}));
    EXPECT_TRUE(compiler.getFormAuditSyncInfo()->isErrorMessage());
}

TEST_F(AuditReportTest, EmptySectionsShowTheirHeaderOnlyWhenAskedAndNeverForTips) {
    AuditReportCompiler shown(&federal);
    std::unique_ptr<ReportGlyph> page(shown.buildAuditReport(AuditMessageIter(), 0, AuditMessageIter(), 0,
                                                             AuditMessageIter(), 3, false, true));
    EXPECT_EQ(lines(*page),
              (std::vector<std::string>{"row[cell15 cell35[P1[image31]] cell100[P0[' 0 Errors']]]",
                                        "row[cell15 cell35[P1[image32]] cell100[P0[' 0 Warnings']]]"}));

    AuditReportCompiler hidden(&federal);
    std::unique_ptr<ReportGlyph> empty(hidden.buildAuditReport(AuditMessageIter(), 0, AuditMessageIter(), 0,
                                                               AuditMessageIter(), 0, false, false));
    EXPECT_EQ(describe(*empty), "");
    EXPECT_TRUE(hidden.getFormAuditSyncInfo().isNull());
}

TEST_F(AuditReportTest, AuditTestingMarksEachRowWithItsFlags) {
    DataMgmt::MavletConfiguration::getInstance().setBooleanProperty("ui_prop_audit_testing", true);
    AuditMessage::Fields fields;
    fields.msg = "Shown.";
    fields.showMessage = false;
    fields.auditFormat = 1;
    AuditReportCompiler compiler(&federal);
    std::unique_ptr<ReportGlyph> page(compiler.buildAuditReport(
        AuditMessageIter(), 0, AuditMessageIter({AuditMessagePtr(new AuditMessage(fields))}), 1,
        AuditMessageIter(), 0, false, false));
    EXPECT_EQ(lines(*page).back(), "row[cell140[P1[button42]] cell450[P1['Shown.-- NO ---- NEW --']]]");
    EXPECT_EQ(glyphsOf<TextGlyph>(*page).back()->getFontId(), 3);
}

class AuditMessagePageTest : public AuditReportTest {
protected:
    FormAuditSyncInfoPtr info(bool federalReturn, const MVImmutableFormIdentifier& form, int field,
                              bool isError, const std::string& header = "",
                              const std::string& helpId = "Empty", std::uint8_t format = 0) {
        return FormAuditSyncInfoPtr(new FormAuditSyncInfo(federalReturn ? federal : state, form, 1,
                                                          Primitives::MVImmutableIdentifier(field), header,
                                                          "  The message.  ", 0, format, isError, helpId));
    }
};

TEST_F(AuditMessagePageTest, ThePageShowsTheMessageItsLocationAndTheAdvice) {
    const std::string location = "P0['Location:'] P1['CA 540 - California Resident Income Tax Return']";
    const std::string fixBelow =
        "P0['You must fix this problem before filing. Make any changes in the form below.']";
    const std::string mustFix = "P0['You must fix this problem before filing.']";
    const std::string note =
        "P0['Note: You don't have to clear all the Warning messages before filing your return.']";
    const std::string changeBelow = "P0['Make any changes in the form below. ']";
    struct Case {
        const char* name;
        FormAuditSyncInfoPtr record;
        bool formPane;
        std::string page;
    };
    const Case cases[] = {
        {"error on a field", info(false, StateForm, 1, true, "  Wages:  "), false,
         "P0['Wages: '] P1['The message.'] " + location + " " + fixBelow},
        {"error on a form", info(false, StateForm, 0, true), false,
         "P0['The message.'] " + location + " " + mustFix},
        {"error beside the form pane", info(false, StateForm, 0, true), true,
         "P0['The message.'] " + location},
        {"error of return type 1 beside the pane", info(true, Info, 0, true), true,
         "P0['The message.'] P0['Location:'] P1['Info - Taxpayer information'] " + mustFix},
        {"warning on a form", info(false, StateForm, 1, false), false,
         "P0['The message.'] " + location + " " + changeBelow + " " + note},
        {"warning without a form", info(false, NoForm, 0, false), false, "P0['The message.'] " + note},
        {"warning beside the pane", info(false, StateForm, 1, false), true,
         "P0['The message.'] " + location + " " + changeBelow + " " + note},
        {"warning without a form beside the pane", info(false, NoForm, 0, false), true, "P0['The message.']"},
        {"a message of the other format", info(false, StateForm, 1, true, "Header", "Empty", 1), false, ""},
    };
    for (const Case& c : cases) {
        AuditReportCompiler compiler(c.record->getTaxReturn() == federal ? &federal : &state);
        std::unique_ptr<ReportGlyph> page(compiler.buildAuditMessagePage(c.record, c.formPane));
        EXPECT_EQ(describe(*page), c.page) << c.name;
    }
}

TEST_F(AuditMessagePageTest, TheWarningNoteIsSmallerBesideTheFormPane) {
    for (const bool formPane : {false, true}) {
        AuditReportCompiler compiler(&state);
        std::unique_ptr<ReportGlyph> page(
            compiler.buildAuditMessagePage(info(false, StateForm, 1, false), formPane));
        const std::vector<TextGlyph*> texts = glyphsOf<TextGlyph>(*page);
        // "Note: " in the bold text font, then the note.
        const auto note = std::find_if(texts.begin(), texts.end(),
                                       [](TextGlyph* text) { return text->getText() == "Note: "; });
        ASSERT_NE(note, texts.end());
        EXPECT_EQ((*note)->getFontId(), 18);
        EXPECT_EQ((*(note + 1))->getFontId(), formPane ? 1 : 17);
        EXPECT_EQ(texts.front()->getFontId(), 17);
    }
}

TEST_F(AuditMessagePageTest, TheHelpLinkLeadsToTheTopicItsIdNames) {
    struct Case {
        bool federalReturn;
        std::string helpId;
        std::string target;
        std::string text;
    };
    const Case cases[] = {
        {false, "vFedStateAudit_12:More about this", "mv:TOPICHELP=SharedText,vFedStateAudit_12",
         "More about this"},
        {true, "Topic:Read:More", "mv:TOPICHELP=ReviewTab,Topic:Read", "Read:More"},
        {false, "vStateAudit_3:State help", "mv:TOPICHELP=SharedTextSt,vStateAudit_3", "State help"},
        {false, "CaTopic:Help", "mv:TOPICHELP=cainfo,CaTopic", "Help"},
        {false, "NoColon", "mv:TOPICHELP=cainfo,NoColon", "NoColon"},
    };
    for (const Case& c : cases) {
        AuditReportCompiler compiler(c.federalReturn ? &federal : &state);
        std::unique_ptr<ReportGlyph> page(
            compiler.buildAuditMessagePage(info(c.federalReturn, NoForm, 0, false, "", c.helpId), false));
        const std::vector<HypertextGlyph*> links = glyphsOf<HypertextGlyph>(*page);
        ASSERT_EQ(links.size(), 1u) << c.helpId;
        EXPECT_EQ(links[0]->getLinkInfo()->getLink(), c.target);
        EXPECT_EQ(describe(*links[0]->getParentGlyph()), "'' link['" + c.text + "']");
        EXPECT_EQ(glyphsOf<TextGlyph>(*links[0]).front()->getFontId(), 17);
    }
}

// One of a kind is counted in the singular, none and more in the plural.
TEST_F(AuditReportTest, TheSummaryCountsErrorsAndWarnings) {
    struct Case {
        int errors, warnings;
        const char *errorCount, *warningCount;
    } cases[] = {
        {3, 1, "3 Errors", "1 Warning"}, {1, 0, "1 Error", "0 Warnings"}, {0, 2, "0 Errors", "2 Warnings"}};
    for (const Case& c : cases) {
        AuditReportCompiler compiler(&federal);
        std::unique_ptr<ReportGlyph> page(compiler.buildAuditSummary(c.errors, c.warnings));
        EXPECT_EQ(lines(*page),
                  (std::vector<std::string>{
                      "row[cell35[P1[image21]] cell400[P1['" + std::string(c.errorCount) +
                          "'] P1['You must fix all errors before filing your return.']]]",
                      "' '",
                      "row[cell35[P1[image22]] cell400[P1['" + std::string(c.warningCount) +
                          "'] P1['Review each warning, and if necessary, make any changes.']]]"}));
        EXPECT_GT(reporttest::layOut(*page, 500).height, 0);
    }
}

TEST_F(AuditReportTest, ASyncPageIsEmptyAndKeepsTheFirstMessagesPosition) {
    AuditReportCompiler compiler(&federal);
    std::unique_ptr<ReportGlyph> first(
        compiler.buildAuditMessageSync(message(1, W2, 2, 10, "H", "M"), 5, false));
    std::unique_ptr<ReportGlyph> second(
        compiler.buildAuditMessageSync(message(0, Info, 1, 1, "", "N"), 0, true));
    EXPECT_EQ(describe(*first), "");
    const FormAuditSyncInfoPtr kept = compiler.getFormAuditSyncInfo();
    EXPECT_EQ(kept->getFormId(), W2);
    EXPECT_EQ(kept->getFormCopy(), 2);
    EXPECT_EQ(kept->getMessageIndex(), 5);
    EXPECT_FALSE(kept->isErrorMessage());
    EXPECT_TRUE(compiler.getHotSpots()->getFormAuditSyncInfo(nullptr).isNull());
}

} // namespace
