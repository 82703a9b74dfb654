#include "online/review/ReviewPageText.h"

#include "glyphs/compilers/WizardGlyphCompiler.h"
#include "glyphs/kinds/InputGlyphs.h"
#include "glyphs/kinds/ListBoxGlyph.h"

#include <initializer_list>
#include <string>

namespace WizardMgmt::reviewtext {

namespace {

constexpr int Heading = 12;
constexpr int Body = 19;
constexpr int Emphasis = 20;

// A run of a paragraph: a text in a font, or a wizard value in a font.
struct Run {
    int font;
    const char* text;
    int value = -1;
};

void paragraph(WizardGlyphCompiler& compiler, std::initializer_list<Run> runs) {
    bool first = true;
    for (const Run& run : runs) {
        if (first)
            compiler.addTextParagraph(run.font, run.value < 0 ? run.text : "");
        if (run.value >= 0)
            compiler.createTextGlyph(run.font, run.value);
        else if (!first)
            compiler.addText(run.font, run.text);
        first = false;
    }
}

void emptyParagraphs(WizardGlyphCompiler& compiler, int count, int font = Body) {
    for (int i = 0; i < count; ++i)
        compiler.addTextParagraph(font, "");
}

// Cells of the form tables, widths in pixels.
void valueCell(WizardGlyphCompiler& compiler, int width, int value) {
    compiler.beginTableCell(static_cast<std::uint16_t>(width), 0);
    compiler.createTextGlyph(Body, value);
}

void emptyCell(WizardGlyphCompiler& compiler, int width) {
    compiler.beginTableCell(static_cast<std::uint16_t>(width), 0);
}

GlyphMgmt::EditBoxGlyph* boxCell(WizardGlyphCompiler& compiler, int width, int characters) {
    compiler.beginTableCell(static_cast<std::uint16_t>(width), 0);
    return compiler.addEditBox(characters, "");
}

// The name and address rows shared by the personal and the payment page;
// the label column is as wide as the page's.
void addNameAndAddress(WizardGlyphCompiler& compiler, int labelWidth, int spacerWidth, PersonPlaces& places) {
    compiler.beginTable(0, 4, 0, 0);
    compiler.beginTableRow();
    valueCell(compiler, labelWidth, 36);
    valueCell(compiler, spacerWidth, 30);
    places.firstName = boxCell(compiler, 105, 14);
    valueCell(compiler, 35, 32);
    places.lastName = boxCell(compiler, 65, 23);
    compiler.beginTableRow();
    valueCell(compiler, labelWidth, 2);
    emptyCell(compiler, spacerWidth);
    places.address = boxCell(compiler, 105, 40);
    compiler.endTable();

    compiler.beginTable(0, 4, 0, 0);
    compiler.beginTableRow();
    valueCell(compiler, labelWidth, 11);
    emptyCell(compiler, spacerWidth);
    places.city = boxCell(compiler, 225, 35);
    compiler.endTable();
}

void addStateAndZip(WizardGlyphCompiler& compiler, int labelWidth, PersonPlaces& places) {
    compiler.beginTable(0, 4, 0, 0);
    compiler.beginTableRow();
    valueCell(compiler, labelWidth, 52);
    places.state = boxCell(compiler, 35, 4);
    valueCell(compiler, 60, 57);
    places.zip = boxCell(compiler, 60, 6);
    compiler.endTable();
}

} // namespace

void addWelcomeText(WizardGlyphCompiler& compiler) {
    paragraph(compiler, {{Heading, "Sending Your Return"}});
    paragraph(compiler,
              {{Body, "Now we'll guide you through the process of sending your return for review by an "
                      "Pellworth Tax Professional."}});
    paragraph(
        compiler,
        {{Body, "First we'll have you enter the questions you'd like to ask the Pellworth Tax Professional. "
                "Then we'll collect information to process your request. Finally, we'll connect to the "
                "Internet and send the return to an Pellworth Tax Professional."}});
}

void addQuestionOneText(WizardGlyphCompiler& compiler) {
    paragraph(compiler, {{Heading, "First Question"}});
    paragraph(compiler,
              {{Body, "Enter your first question in the space provided. Include any relevant details, "
                      "such as form name, section, and line number, if possible."}});
    paragraph(compiler, {{Body, "We'll ask for your other questions in a moment. You must enter at least one "
                                "question now to have your return reviewed."}});
    paragraph(compiler, {{Body, "If you want to go back to the Interview at any time, click "},
                         {Emphasis, "Cancel"},
                         {Body, ". We'll save any questions you've entered."}});
    emptyParagraphs(compiler, 2);
}

void addQuestionTwoText(WizardGlyphCompiler& compiler) {
    paragraph(compiler, {{Heading, "Second Question"}});
    paragraph(compiler,
              {{Body, "Enter your next question in the space provided. Include any relevant details, "
                      "such as the form name, section, and line number, if possible."}});
    emptyParagraphs(compiler, 8);
}

void addQuestionThreeText(WizardGlyphCompiler& compiler) {
    paragraph(compiler, {{Heading, "Third Question"}});
    paragraph(compiler, {{Body, "Enter your last question in the space provided."}});
    emptyParagraphs(compiler, 11);
}

void addSendReturnText(WizardGlyphCompiler& compiler) {
    paragraph(compiler, {{Heading, "Send Return for Review"}});
    emptyParagraphs(compiler, 1, Emphasis);
    compiler.beginTable(0, 4, 0, 0);
    // Label and value: who, where the notice goes, what it costs.
    const int rows[][2] = {{54, 53}, {20, 19}, {48, 47}};
    for (const auto& row : rows) {
        compiler.beginTableRow();
        compiler.beginTableCell(90, 0);
        compiler.createTextGlyph(Emphasis, row[0]);
        compiler.addText(Emphasis, ":");
        compiler.beginTableCell(600, 0);
        compiler.createTextGlyph(Body, row[1]);
    }
    compiler.endTable();
    paragraph(
        compiler,
        {{Body, "When you're ready to send your return to an Pellworth Tax Professional, click "},
         {Emphasis, "Send"},
         {Body, ". Depending on your modem's connection speed, this process may take several minutes."}});
    paragraph(compiler,
              {{Body, "We use the latest encryption technology to ensure that your personal and tax "
                      "information is secure during transmission."}});
}

void addCompleteText(WizardGlyphCompiler& compiler) {
    paragraph(compiler, {{Heading, "Return and Questions Transmitted!"}});
    paragraph(compiler, {{Body, "Your return and questions have been successfully transmitted."}});
    paragraph(compiler,
              {{Body, "Click "},
               {Emphasis, "Finish"},
               {Body, " to return to the Interview. There we'll tell you a little bit more about your "
                      "Pellworth Professional Review."}});
}

void addTooEarlyText(WizardGlyphCompiler& compiler) {
    paragraph(compiler, {{Heading, "Professional Review Available on January 15"}});
    paragraph(compiler, {{Body, "It's a little early ..."}});
    paragraph(compiler, {{Body, "Pellworth tax professionals will begin accepting returns on January 15."}});
    paragraph(compiler,
              {{Body, "We'll save the questions and contact information you've just entered. To send "
                      "your return for review after January 15, just go to the "},
               {Emphasis, "Help"},
               {Body, " menu at the top of the program, select "},
               {Emphasis, "Professional Review"},
               {Body, ", and then select "},
               {Emphasis, "Request a Review"},
               {Body, ". Returns will be accepted for review through April 7, "},
               {Body, "", 55},
               {Body, "."}});
    paragraph(compiler, {{Body, "Click "}, {Emphasis, "Finish"}, {Body, " to return to the Interview."}});
}

void addTooLateText(WizardGlyphCompiler& compiler) {
    paragraph(compiler, {{Heading, "Professional Review is No Longer Available"}});
    paragraph(compiler,
              {{Body, "We're sorry ... the Pellworth Professional Review is no longer available. We "
                      "stopped accepting returns on April 8 to ensure that we have time to review all "
                      "returns before the April 15 federal filing deadline."}});
    paragraph(compiler,
              {{Body, "Click "},
               {Emphasis, "Cancel"},
               {Body, " to return to the interview. We'll tell you about some alternatives if you're "
                      "still interested in having your return reviewed by a tax professional."}});
}

ContactPlaces addContactText(WizardGlyphCompiler& compiler) {
    ContactPlaces places;
    paragraph(compiler, {{Heading, "Your Contact Information"}});
    paragraph(compiler, {{Body, "We'll notify you by e-mail when your report is available. Enter the e-mail "
                                "address where you'd like the notification sent."}});
    emptyParagraphs(compiler, 2);
    compiler.beginTable(0, 3, 0, 0);
    compiler.beginTableRow();
    valueCell(compiler, 50, 20);
    places.email = boxCell(compiler, 40, 35);
    compiler.endTable();
    paragraph(
        compiler,
        {{Body, "In some cases, the Tax Professional may need to call you to request additional information "
                "about your tax situation. We ask that you provide your phone numbers for this reason. The "
                "phone numbers will not be used for any other purpose."}});
    emptyParagraphs(compiler, 1);
    compiler.beginTable(0, 3, 0, 0);
    compiler.beginTableRow();
    valueCell(compiler, 120, 18);
    places.daytimePhone = boxCell(compiler, 40, 13);
    compiler.beginTableRow();
    valueCell(compiler, 120, 22);
    places.eveningPhone = boxCell(compiler, 40, 13);
    compiler.endTable();
    return places;
}

PersonPlaces addMissingInfoText(WizardGlyphCompiler& compiler) {
    PersonPlaces places;
    paragraph(compiler, {{Heading, "Information is Missing"}});
    paragraph(compiler,
              {{Body, "We've noticed there is information missing from your return. Please enter this "
                      "information so we can process your request."}});
    emptyParagraphs(compiler, 2);
    compiler.beginTable(0, 4, 0, 0);
    compiler.beginTableRow();
    valueCell(compiler, 90, 50);
    places.ssn = boxCell(compiler, 70, 12);
    compiler.endTable();
    addNameAndAddress(compiler, 60, 30, places);
    addStateAndZip(compiler, 90, places);
    return places;
}

PaymentPlaces addPaymentText(WizardGlyphCompiler& compiler) {
    PaymentPlaces places;
    paragraph(compiler, {{Heading, "Payment of the Review Fee"}});
    paragraph(compiler,
              {{Body, "Completing this information authorizes us to charge the Professional Review fee of "},
               {Body, "", 47},
               {Body, " to your credit card. Be sure to enter your name and address as it appears on your "
                      "credit card bill."}});
    emptyParagraphs(compiler, 2);

    compiler.beginTable(0, 4, 0, 0);
    compiler.beginTableRow();
    valueCell(compiler, 110, 13);
    compiler.beginTableCell(70, 0);
    places.cardType = compiler.addListBox(3, false, -1);
    compiler.endTable();

    compiler.beginTable(0, 4, 0, 0);
    compiler.beginTableRow();
    valueCell(compiler, 110, 8);
    places.number = boxCell(compiler, 70, 20);
    compiler.beginTableRow();
    valueCell(compiler, 110, 6);
    places.securityCode = boxCell(compiler, 70, 5);
    places.hint = boxCell(compiler, 80, 33);
    compiler.beginTableRow();
    valueCell(compiler, 110, 27);
    places.expiry = boxCell(compiler, 70, 8);
    valueCell(compiler, 80, 26);
    compiler.endTable();

    addNameAndAddress(compiler, 70, 40, places.holder);
    addStateAndZip(compiler, 110, places.holder);
    return places;
}

} // namespace WizardMgmt::reviewtext
