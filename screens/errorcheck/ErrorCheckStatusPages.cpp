// The two small pages the Error Check window compiles after every audit:
// the status page, telling the user what the audit found and which button
// to press, and the help page of questions in the help panel.

#include <memory>
#include <string>
#include <vector>

#include "glyphs/compilers/HelpGlyphCompiler.h"
#include "glyphs/compilers/InterviewGlyphCompiler.h"
#include "glyphs/kinds/PageGlyphs.h"
#include "glyphs/layout/AppearanceGlyphVisitors.h"
#include "screens/errorcheck/ErrorCheckNavViewport.h"

namespace UIMgmt {

namespace {

constexpr int TextFont = 17;
constexpr int BoldFont = 18;
constexpr int HelpFont = 19;

struct Run {
    int font;
    std::string text;
};
using Paragraph = std::vector<Run>;

// A page of plain paragraphs, or an introduction and a list of two items.
struct StatusPage {
    std::vector<Paragraph> paragraphs;
    std::vector<Paragraph> items;
};

Run plain(const std::string& text) {
    return {TextFont, text};
}

Run bold(const std::string& text) {
    return {BoldFont, text};
}

const Paragraph NotAllWarnings = {bold("Note:"),
                                  plain(" You don't have to clear all Warning messages before filing your return.")};

StatusPage congratulations(bool federal, const std::string& name) {
    const std::string which = federal ? "federal" : name;
    return {{{plain("Congratulations! You have no errors or warnings in your " + which + " return. Click "),
              bold("Close Error Check"), plain(" to go back to the Interview.")},
             {plain("If you make any changes to your " + which + " return, be sure to run Error Check again.")}},
            {}};
}

StatusPage federalPage(bool firstAudit, bool errors, bool warnings, bool eFile) {
    const std::string found = "We've found some errors and questionable entries on your federal return. ";
    const std::string mustCorrect = "You must correct these errors before you can electronically file. ";
    const Run fixErrors = bold("Fix Errors");
    const Run helpChanges = plain(", and we'll help you make any necessary changes.");
    if (errors && firstAudit) {
        Paragraph first = {plain(found + (eFile ? mustCorrect + "Click " + (warnings ? " " : "") : "Click ")),
                           fixErrors, helpChanges};
        if (warnings)
            return {{first, NotAllWarnings}, {}};
        return {{first}, {}};
    }
    if (!errors && firstAudit)
        return {{{plain("We've found some questionable entries on your federal return. Click "),
                  bold("Review Warnings"), plain(" to review these problems. Click "), bold("Close Error Check"),
                  plain(" if you want to come back later and review these entries.")}},
                {}};
    const Paragraph closeLater = {
        plain("If you've finished reviewing the messages and want to come back later, click "),
        bold("Close Error Check.")};
    if (errors)
        return {{{plain(std::string("We've reviewed your return again and still found some errors you need to fix "
                                    "before ") +
                        (eFile ? "electronically filing" : "filing") + " your return. To continue:")}},
                {{plain("If you want to review the messages again, click "), bold("Fix Errors.")}, closeLater}};
    return {{{plain("We've reviewed your return again and found that not all warning messages have been cleared. "
                    "You do not have to clear all warning messages. To continue:")}},
            {{plain("If you want to review the warning messages again, click "), bold("Review Warnings.")},
             {plain("If you've finished reviewing the list, click "), bold("Close Error Check.")}}};
}

StatusPage statePage(const std::string& name, bool firstAudit, bool errors, bool warnings, bool eFile) {
    const std::string found = "We've found some errors and questionable entries on your " + name + " return. ";
    const Run fixErrors = bold("Fix Errors");
    const Run helpChanges = plain(" ,and we'll help you make any necessary changes.");
    if (errors && firstAudit) {
        if (warnings) {
            if (eFile)
                return {{{plain(found + "You must correct these errors before you can electronically file. Click "),
                          fixErrors, helpChanges},
                         NotAllWarnings},
                        {}};
            return {{{plain(found + "Click "), fixErrors, plain(", and we'll help you make any necessary changes.")},
                     NotAllWarnings},
                    {}};
        }
        if (eFile)
            return {{{plain(found + "You must correct these errors before you can electronically file.  Click "),
                      fixErrors, helpChanges}},
                    {}};
        return {{{plain(found + "Click "), fixErrors, helpChanges}}, {}};
    }
    if (!errors && firstAudit)
        return {{{plain("We've found some questionable entries on your " + name + " return. Click "),
                  bold("Review Warnings"), plain(" to review these problems. Click "), bold("Close Error Check"),
                  plain(" if you want to come back later and review these warnings.")}},
                {}};
    const Paragraph closeLater = {
        plain("If you've finished reviewing the messages and want to come back later, click "),
        bold("Close Error Check.")};
    const Paragraph reviewAgain = {plain("If you want to review the messages again, click "), bold("Fix Errors.")};
    if (!errors)
        return {{{plain("We've reviewed your return again and found that not all warning messages have been "
                        "cleared on your " +
                        name + " return. You do not have to clear all warning messages. To continue:")}},
                {{plain("If you want to review the warning messages again, click "), bold("Review Warnings.")},
                 {plain("If you've finished reviewing the list, click "), bold("Close Error Check.")}}};
    const std::string again = "We've reviewed your return again and still found some errors you need to fix before ";
    if (warnings) {
        if (eFile)
            return {{{plain(again + "electronically filing your " + name + " return. To continue:")}},
                    {reviewAgain, closeLater}};
        return {{{plain(again + "filing your " + name + " return. To continue:")}},
                {{plain("If you want to review the warning messages again, click "), bold("Fix Errors.")},
                 closeLater}};
    }
    if (eFile)
        return {{{plain(again + "electronically filing your " + name + " return.To continue:")}},
                {reviewAgain, closeLater}};
    return {{{plain(again + "filing your " + name + " return. To continue:")}}, {reviewAgain, closeLater}};
}

void addRuns(GlyphMgmt::InterviewGlyphCompiler& compiler, const Paragraph& runs, bool newParagraph) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (i == 0 && newParagraph)
            compiler.addTextParagraph(runs[i].font, runs[i].text);
        else
            compiler.addText(runs[i].font, runs[i].text);
    }
}

GlyphMgmt::Glyph* compile(const StatusPage& content, const DataMgmt::TaxReturnHandle& pageReturn,
                          GlyphMgmt::GlyphHotSpotsPtr& hotSpots) {
    GlyphMgmt::InterviewGlyphCompiler compiler(nullptr, pageReturn, 1);
    std::unique_ptr<GlyphMgmt::Glyph> page(compiler.compileInterview());
    for (const Paragraph& paragraph : content.paragraphs)
        addRuns(compiler, paragraph, true);
    if (!content.items.empty()) {
        compiler.beginParagraph(0);
        compiler.addIndent(3, true);
        compiler.beginList('*', 1);
        compiler.addIndent(6, true);
        for (const Paragraph& item : content.items) {
            compiler.beginParagraph(1);
            compiler.addIndent(-6, false);
            compiler.addListBullet();
            compiler.addIndent(6, false);
            addRuns(compiler, item, false);
        }
        compiler.addIndent(-6, true);
        compiler.endList();
        compiler.addIndent(-3, true);
    }
    hotSpots = compiler.getHotSpots();
    return page.release();
}

struct HelpQuestion {
    const char* question;
    const char* topic;
    bool withoutMessages; // on the page of a return without messages
    bool eFileOnly;       // only on the e-file check's page
};

const HelpQuestion HelpQuestions[] = {
    {"Why should I finish my return before I run the Final Error Check?", "vFinishReturnBeforeErrorCheck", true,
     false},
    {"Do I have to correct all the Warnings?", "vReportCorrectWarnings", false, false},
    {"How can I go back to an Interview topic?", "vReportChanges", true, false},
    {"How can I review my entire return?", "vReportReviewEntries", true, false},
    {"How do I unmark a tentative entry?", "vReportUnmarkEntries", false, false},
    {"How do I cancel an overridden entry?", "vReportCancelEntries", false, false},
    {"How can I talk with an Pellworth tax professional?", "vTaxAdvisor", true, false},
    {"What if I need professional assistance preparing my tax return?", "vWhatIfINeedProfessonalAssitance", true,
     false},
    {"How can I file on paper?", "vHowToFileOnPaper", false, true},
};

} // namespace

GlyphMgmt::Glyph* ErrorCheckNavViewport::buildCongratulationsPage() {
    const bool federal = m_currentReturnType == 1;
    return compile(congratulations(federal, federal ? std::string() : getReturnDisplayName()), m_pageReturn,
                   m_pageHotSpots);
}

GlyphMgmt::Glyph* ErrorCheckNavViewport::buildStatusPage() {
    const bool errors = m_errorCount > 0;
    const bool warnings = m_warningCount > 0;
    const StatusPage content = m_currentReturnType == 1
                                   ? federalPage(m_firstAudit, errors, warnings, m_inEfiling)
                                   : statePage(getReturnDisplayName(), m_firstAudit, errors, warnings, m_inEfiling);
    return compile(content, m_pageReturn, m_pageHotSpots);
}

GlyphMgmt::Glyph* ErrorCheckNavViewport::buildHelpPage(bool withMessages) {
    GlyphMgmt::HelpGlyphCompiler compiler(nullptr, m_pageReturn, true);
    std::unique_ptr<GlyphMgmt::Glyph> page(compiler.compileHelpText("", HelpFont));
    for (const HelpQuestion& question : HelpQuestions) {
        const bool listed = withMessages ? (!question.eFileOnly || m_inEfiling) : question.withoutMessages;
        if (listed)
            compiler.addHelpBullet(std::string("mv:TOPICHELP=ReviewTab,") + question.topic, question.question);
    }
    GlyphMgmt::TextUnderlineGlyphVisitor noUnderline(false);
    page->accept(noUnderline);
    m_pageHotSpots = compiler.getHotSpots();
    return page.release();
}

} // namespace UIMgmt
