/*
 * Builds an XML summary of the return, copies it with its style sheet into the finance program's
 * web cache and has that program open the page. The act method runs the steps in order: write the
 * file, copy both files, open the page, then explain a failure. Summary values go from a key
 * through SummaryKeys to a field of the form series in use, and then through fieldText, which
 * turns missing data into an empty string. The tax tips test values from further forms and go into
 * the same open writer, numbered by m_tipCounter.
 */
#include "commands/OpenMoneyTaxSummaryCmd.h"

#include <sstream>
#include <vector>

#include "commands/MoneyIntegrationMgr.h"
#include "commands/RetailServices.h"
#include "datatier/base/MavletException.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/persistence/XMLParser.h"
#include "datatier/utils/UtilitiesMgr.h"
#include "identifiers/FieldIdTables.h"
#include "identifiers/FormIds.h"
#include "toolkit/controls/Viewport.h"
#include "toolkit/mvc/MvcPresentationModel.h"

namespace UIRetailCmdMgmt {

namespace {

// The field of each summary key in the three form series (forms 1, 55 and
// 87); null where the series has none. The members are named here, not
// copied, so that nothing reads them before they are built.
struct SummaryKey {
    // Matched case-sensitively by findSummaryFieldId. A key spelled differently in AmountElements
    // or in a getSummaryValue call raises no error; its value just comes out empty.
    const char* key;
    // One entry for each form series, in the order of SeriesForms; findSummaryFieldId uses the
    // same column number for both arrays.
    const Primitives::MVImmutableIdentifier* fields[3];
};

// Short names for the field records behind the three columns. They are references, so the
// addresses taken in the table are those of the global records' own members.
const ReturnSeries1FieldIdsRecord& Series1 = ReturnSeries1FieldIds;
const ReturnSeries2FieldIdsRecord& Series2 = ReturnSeries2FieldIds;
const ReturnSeries3FieldIdsRecord& Series3 = ReturnSeries3FieldIds;

// Rows are looked up by key, so their order is free, but a second row with the same key would
// never be reached. One field may serve two keys: in the third series totalIncome and
// adjGrossIncome both read Field17, and credits and earnedIncCr both read Field73.
const SummaryKey SummaryKeys[] = {
    {"NameFirst", {&Series1.Field1, &Series2.Field1, &Series3.Field31}},
    {"NameMI", {&Series1.Field411, &Series2.Field178, &Series3.Field69}},
    {"NameLast", {&Series1.Field2, &Series2.Field2, &Series3.Field32}},
    {"NameSuffix", {&Series1.Field3, &Series2.Field3, &Series3.Field35}},
    {"spNameFirst", {&Series1.Field4, &Series2.Field4, &Series3.Field50}},
    {"spNameMI", {&Series1.Field412, &Series2.Field179, &Series3.Field70}},
    {"spNameLast", {&Series1.Field5, &Series2.Field5, &Series3.Field51}},
    {"spNameSuffix", {&Series1.Field6, &Series2.Field6, &Series3.Field52}},
    {"SSN", {&Series1.Field11, &Series2.Field11, &Series3.Field9}},
    {"spSSN", {&Series1.Field12, &Series2.Field12, &Series3.Field53}},
    {"totalIncome", {&Series1.Field100, &Series2.Field76, &Series3.Field17}},
    {"adjustments", {&Series1.Field118, &Series2.Field79, nullptr}},
    {"adjGrossIncome", {&Series1.Field119, &Series2.Field80, &Series3.Field17}},
    {"deduction", {&Series1.Field132, &Series2.Field89, &Series3.Field129}},
    {"exemptions", {&Series1.Field352, &Series2.Field91, &Series3.Field130}},
    {"taxableIncome", {&Series1.Field136, &Series2.Field92, &Series3.Field24}},
    {"tax", {&Series1.Field597, &Series2.Field96, &Series3.Field26}},
    {"credits", {&Series1.Field155, &Series2.Field131, &Series3.Field73}},
    {"selfEmplTax", {&Series1.Field157, nullptr, nullptr}},
    {"otherTaxes", {&Series1.Field603, nullptr, nullptr}},
    {"incTaxWithheld", {&Series1.Field168, &Series2.Field102, &Series3.Field74}},
    {"estTaxPd", {&Series1.Field169, &Series2.Field134, nullptr}},
    {"earnedIncCr", {&Series1.Field170, &Series2.Field103, &Series3.Field73}},
    {"otherPymts", {&Series1.Field602, &Series2.Field291, nullptr}},
    {"refund", {&Series1.Field183, &Series2.Field105, &Series3.Field27}},
    {"taxOwed", {&Series1.Field186, &Series2.Field106, &Series3.Field28}},
};

// The forms of the three series, in the order of the table's columns.
const Primitives::MVImmutableFormIdentifier* const SeriesForms[] = {&FormIds::Form1, &FormIds::Form55,
                                                                    &FormIds::Form87};

// The ages of the dependants on the tax tips' form, one a row.
const Primitives::MVImmutableIdentifier* const DependantAges[] = {
    &TaxTipFieldIds.Field6,   &TaxTipFieldIds.Field15,  &TaxTipFieldIds.Field24,  &TaxTipFieldIds.Field33,
    &TaxTipFieldIds.Field42,  &TaxTipFieldIds.Field51,  &TaxTipFieldIds.Field60,  &TaxTipFieldIds.Field69,
    &TaxTipFieldIds.Field78,  &TaxTipFieldIds.Field87,  &TaxTipFieldIds.Field96,  &TaxTipFieldIds.Field105,
    &TaxTipFieldIds.Field114, &TaxTipFieldIds.Field123, &TaxTipFieldIds.Field132, &TaxTipFieldIds.Field141,
    &TaxTipFieldIds.Field150, &TaxTipFieldIds.Field159, &TaxTipFieldIds.Field168, &TaxTipFieldIds.Field177,
};

// The amount elements and the keys whose values they hold.
constexpr const char* AmountElements[][2] = {
    {"TotalIncome", "totalIncome"},
    {"Adjustments", "adjustments"},
    {"AdjustedGrossIncome", "adjGrossIncome"},
    {"Deduction", "deduction"},
    {"PersonalExemptions", "exemptions"},
    {"TaxableIncome", "taxableIncome"},
    {"Tax", "tax"},
    {"Credits", "credits"},
    {"SelfEmploymentTax", "selfEmplTax"},
    {"OtherTaxes", "otherTaxes"},
    {"TaxWithheld", "incTaxWithheld"},
    {"TaxPaid", "estTaxPd"},
    {"EarnedIncomeCredit", "earnedIncCr"},
    {"OtherPayments", "otherPymts"},
    {"TaxRefund", "refund"},
    {"TaxAmt", "taxOwed"},
};

// A name from its parts: the first, then each further part that is there.
std::string joinName(const std::vector<std::string>& parts) {
    // The list must hold at least one part, since the first is read without a check. Empty later
    // parts add no space: "Ann", "", "Lee", "" gives "Ann Lee", and four empty parts give an empty
    // name, which writeSummaryXml takes to mean there is no spouse.
    std::string name = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i)
        if (!parts[i].empty())
            name += " " + parts[i];
    return name;
}

// Compares whole strings, not prefixes: the loop stops at the end of the shorter one, and the last
// test requires both to have ended. "TEACHER" equals "Teacher", while "Teach" does not. The casts
// to unsigned char are needed because std::tolower is undefined for negative char values other
// than EOF.
bool equalsIgnoringCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && b[i] == '\0';
}

} // namespace

void OpenMoneyTaxSummaryCmd::act() {
    // Without a model, or with a viewport of another type, the pointer is null and the command
    // runs without a wait cursor.
    auto* viewport =
        m_model != nullptr ? dynamic_cast<ControlMgmt::Viewport*>(m_model->getViewport()) : nullptr;
    if (viewport != nullptr)
        viewport->beginWaitCursor();
    FileNameMgmt::FileNameDictionary& names =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary();
    const IOMgmt::FileNamePtr summary = names.getFileName("MavletMoneySummary", "xml");
    const IOMgmt::FileNamePtr styleSheet = names.getFileName("MavletSummary", "xsl");
    // The summary has to be written before it is copied, because copyToMoneyCache takes an
    // existing file.
    writeSummaryXml(summary);
    // The style sheet is copied in a statement of its own, so that && cannot skip either copy: a
    // failed style sheet still leaves the summary copied, and the other way round.
    const bool styleSheetCopied = copyToMoney(styleSheet);
    const bool copied = copyToMoney(summary) && styleSheetCopied;
    // The path is relative to the web cache and has to agree with the "Mavlet" folder that
    // copyToMoney passes; Windows ignores the difference in case. Opening is tried even after a
    // failed copy.
    const bool opened = openInMoney("mavlet\\MavletMoneySummary.xml");
    if (viewport != nullptr)
        viewport->endWaitCursor();
    // A command from the menu that shows nothing says why.
    if (!copied || !opened) {
        // The wait cursor has ended by now, so it does not cover the message. If both steps
        // failed, the text gives the copy as the reason. With no services instance the command
        // ends without a message.
        if (RetailServices* services = RetailServices::findInstance()) {
            unsigned char answer = 0;
            services->displayMessage(
                std::string("Your tax summary cannot be shown in Microsoft Money: ") +
                    (copied ? "no program on this computer opens Money's pages."
                            : "it could not be copied into Money's web cache, where Money shows it.") +
                    "\n\nThe summary is in " + summary->getDisplayName(-1) + ".",
                0, 0, answer, 0, "kDlg_NoHelp");
        }
    }
}

// Picks the first series whose form exists as copy 1, so Form1 wins over Form55, and Form55 over
// Form87. With none of them present it falls back to Form1; the lookups then find no such form and
// fieldText gives empty strings. The reference returned is to one of the global identifiers, not
// to a local.
const Primitives::MVImmutableFormIdentifier& OpenMoneyTaxSummaryCmd::seriesUsed() const {
    for (const Primitives::MVImmutableFormIdentifier* candidate : SeriesForms)
        if (m_return.formExists(*candidate, 1))
            return *candidate;
    return *SeriesForms[0];
}

// Reads copy 1 of the form and answers an empty string both for a form that is not in the return
// and for a read that throws MavletException. Callers can therefore ask for fields of forms the
// user never added, and treat empty as "no value".
std::string OpenMoneyTaxSummaryCmd::fieldText(const Primitives::MVImmutableFormIdentifier& formId,
                                              const Primitives::MVImmutableIdentifier& field) const {
    if (!m_return.formExists(formId, 1))
        return std::string();
    try {
        return m_return.getFieldAsString(formId, 1, field);
    } catch (const Exceptions::MavletException&) {
        // A field this installation's form does not have.
        return std::string();
    }
}

// Finds the row by key, then the column by the series in use. An unknown key and a null column
// both give a default identifier, which getSummaryValue rejects. For example, "adjustments" on a
// return that has just Form87 reaches column 2, finds null there and ends as an empty value.
Primitives::MVImmutableIdentifier OpenMoneyTaxSummaryCmd::findSummaryFieldId(const std::string& key) const {
    const Primitives::MVImmutableFormIdentifier& series = seriesUsed();
    for (const SummaryKey& row : SummaryKeys) {
        if (key != row.key)
            continue;
        for (int column = 0; column < 3; ++column)
            if (series == *SeriesForms[column])
                return row.fields[column] != nullptr ? *row.fields[column]
                                                     : Primitives::MVImmutableIdentifier();
    }
    return Primitives::MVImmutableIdentifier();
}

std::string OpenMoneyTaxSummaryCmd::getSummaryValue(const std::string& key) const {
    const Primitives::MVImmutableIdentifier field = findSummaryFieldId(key);
    if (!field.isValid())
        return std::string();
    // The form must come from the same seriesUsed choice that findSummaryFieldId made, because a
    // field identifier belongs to the form of its own column.
    return fieldText(seriesUsed(), field);
}

// Collects the names, numbers and amounts first, then opens the file and writes them, followed by
// the tips. The open and close tag calls must stay balanced: TaxReturnSummary and TaxTips are each
// closed before the next step, and the last closeXmlTag ends MavletData.
void OpenMoneyTaxSummaryCmd::writeSummaryXml(const IOMgmt::FileNamePtr& file) {
    std::string name = joinName({getSummaryValue("NameFirst"), getSummaryValue("NameMI"),
                                 getSummaryValue("NameLast"), getSummaryValue("NameSuffix")});
    const std::string spouse = joinName({getSummaryValue("spNameFirst"), getSummaryValue("spNameMI"),
                                         getSummaryValue("spNameLast"), getSummaryValue("spNameSuffix")});
    // Spouse data is joined on after a comma when there is some, as in "Ann Lee, Bob Lee";
    // otherwise the element holds the taxpayer's alone. The number below follows the same rule.
    if (!spouse.empty())
        name += ", " + spouse;
    std::string ssn = getSummaryValue("SSN");
    const std::string spouseSsn = getSummaryValue("spSSN");
    if (!spouseSsn.empty())
        ssn += ", " + spouseSsn;
    // Filled in the order of AmountElements, so that the writing loop can pair a value with its
    // element name by index. A period is added to each value: "1,234" is written as "1,234." and
    // an empty value as ".".
    std::vector<std::string> amounts;
    for (const auto& element : AmountElements)
        amounts.push_back(getSummaryValue(element[1]) + ".");

    PersistanceMgmt::XMLParser writer;
    writer.open(file, PersistanceMgmt::XMLParser::kWrite);
    writer.writeXmlHeader("MavletSummary.xsl", std::string());
    writer.writeXmlComment("Generated by Mavlet 2002");
    writer.openXmlTag("MavletData");
    writer.openXmlTag("TaxReturnSummary");
    writer.writeXmlString("2001", "TaxYear");
    const DataMgmt::TaxDataStoreHandle store = m_return.getTaxDataStoreHandle();
    writer.writeXmlString(store.isEmpty() ? std::string() : store.getDisplayName(-1), "Filepath");
    writer.writeXmlString(name, "Name");
    writer.writeXmlString(ssn, "ssn");
    for (std::size_t i = 0; i < amounts.size(); ++i)
        writer.writeXmlString(amounts[i], AmountElements[i][0]);
    writer.closeXmlTag();
    writer.openXmlTag("TaxTips");
    addTaxTips(writer);
    writer.closeXmlTag();
    writer.closeXmlTag();
    writer.close();
}

// Writes one tip with a single numbered text. A tip with sub-points cannot use this method, since
// it closes the TaxTip element straight away.
void OpenMoneyTaxSummaryCmd::writeTaxTip(PersistanceMgmt::XMLParser& writer, const std::string& text) {
    writer.writeXmlTag("TaxTip", false);
    writeTipText(writer, "text", text);
    writer.writeXmlTag("TaxTip", true);
}

// Escapes the five XML special characters and, for the element "text", puts the next tip number in
// front. Other elements, such as "subText", get no number and leave the counter as it is.
void OpenMoneyTaxSummaryCmd::writeTipText(PersistanceMgmt::XMLParser& writer, const std::string& element,
                                          const std::string& text) {
    std::string out;
    // The counter is raised before use, so the first tip after the reset in addTaxTips starts with
    // "1. ".
    if (element == "text")
        out = std::to_string(++m_tipCounter) + ". ";
    // Each source character is handled once, so the ampersand of an entity just added is not
    // escaped again: "don't" becomes "don&apos;t".
    for (char c : text) {
        switch (c) {
        case '"':
            out += "&quot;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    writer.writeXmlString(out, element);
}

// Drops the thousands commas before reading, because the stream could stop at the first one:
// "1,234" gives 1234. Empty text, or text that does not start with a number, gives 0, so a missing
// amount fails the "more than" tests of the tips.
float OpenMoneyTaxSummaryCmd::parseAmount(const std::string& text) {
    std::string plain;
    for (char c : text)
        if (c != ',')
            plain += c;
    std::istringstream stream(plain);
    float number = 0;
    if (!(stream >> number))
        return 0;
    return number;
}

// Writes the tips in a fixed order into the TaxTips element that the caller has opened. The
// retirement contribution tip and the state tax tip have no condition, so the list is never empty;
// the others depend on the return or the installation.
void OpenMoneyTaxSummaryCmd::addTaxTips(PersistanceMgmt::XMLParser& writer) {
    // Without the reset, running the same command again would go on from the last number.
    m_tipCounter = 0;
    Utils::Installation& installation = Utils::UtilitiesMgr::getInstance().getInstallation();
    const int year = installation.getTaxYear();
    // The years that follow the tax year, for the texts below: a tax year of 2001 gives 2002, 2003
    // and 2004.
    const std::string y1 = std::to_string(year + 1);
    const std::string y2 = std::to_string(year + 2);
    const std::string y3 = std::to_string(year + 3);
    const std::string ty = installation.getTaxYearStr();

    writeTaxTip(writer, "The annual amount you can contribute to your IRA, 401(k), Keogh, or other "
                        "retirement plan has gone up recently. Check with your plan advisor to make sure "
                        "you are getting the most out of your plan.");
    // Either of the two fields is enough, but the whole text has to match: "teacher" does, "Math
    // teacher" does not.
    if (equalsIgnoringCase(fieldText(FormIds::Form92, TaxpayerInfoFieldIds.Field13), "Teacher") ||
        equalsIgnoringCase(fieldText(FormIds::Form92, TaxpayerInfoFieldIds.Field14), "Teacher"))
        writeTaxTip(writer,
                    "Be sure and save your receipts for classroom expenses. These are now deductible at "
                    "tax time.");
    // Both conditions must hold, and the limit itself is excluded: a refund of "1,000" gives no
    // tip, "1,001" can. The refund comes from the series in use, while the second amount is always
    // read from Form1.
    if (parseAmount(getSummaryValue("refund")) > 1000 &&
        fieldAmount(FormIds::Form1, ReturnSeries1FieldIds.Field541) > 0)
        writeTaxTip(writer, "You had a large refund last year. If you'd like to target a lower refund for "
                            "next year, be sure and use Money's Tax Withholding Estimator.");
    if (parseAmount(getSummaryValue("taxOwed")) > 1000)
        writeTaxTip(writer, "You had to pay a large amount of tax at the filing deadline last year. If you'd "
                            "like to avoid this next year, be sure and use Money's Tax Estimator.");
    if (fieldAmount(FormIds::Form22, FieldIdTable12.Field48) == 0 &&
        fieldAmount(FormIds::Form22, FieldIdTable12.Field47) > 0)
        writeTaxTip(writer, "You might lower your taxes next year by using a dependent care benefit plan at "
                            "work. Check with your employer.");

    // Flags gathered over all the rows, so that each tip appears at most once however many
    // dependants qualify.
    bool under14 = false;
    bool from16To24 = false;
    bool aged13Or14 = false;
    for (const Primitives::MVImmutableIdentifier* field : DependantAges) {
        const std::string text = fieldText(FormIds::Form113, *field);
        if (text.empty())
            continue;
        // Empty rows were skipped above, because atoi would turn them into age 0 and set under14.
        // One age can set two flags: 13 counts for under14 and aged13Or14, 14 for the latter
        // alone, and 15 for none.
        const auto age = static_cast<std::uint16_t>(std::atoi(text.c_str()));
        under14 = under14 || age < 14;
        from16To24 = from16To24 || (age >= 16 && age <= 24);
        aged13Or14 = aged13Or14 || age == 13 || age == 14;
    }
    if (under14)
        writeTaxTip(writer,
                    "Consider saving for your child's education through a Coverdell ESA or Section 529 "
                    "plan. Your savings will accumulate tax-free and aren't subject to tax when "
                    "withdrawn. You might receive a state tax break for contributions, depending where "
                    "you live.");
    if (from16To24)
        writeTaxTip(writer,
                    "When planning your withholding and estimated taxes for " + y1 +
                        ", keep in mind that some tax breaks for your dependents depend on them being "
                        "below age cutoffs. A child over age 17 is no longer eligible for the child tax "
                        "credit. Children over age 18 must be full-time students or else have an income "
                        "under the exemption amount ($3050 in " +
                        ty + ").");
    if (aged13Or14)
        writeTaxTip(writer,
                    "Consider transferring assets to your child or children who are at least 14 years "
                    "old. The so-called \"kiddie tax\" no longer applies, and your children are likely "
                    "to be in a lower tax bracket than you are.");

    // Set when either date of birth falls in the range, so a couple gets the tip once.
    bool nearSeventy = false;
    // The taxpayer's and the spouse's dates of birth.
    for (const Primitives::MVImmutableIdentifier* field :
         {&TaxpayerInfoFieldIds.Field9, &TaxpayerInfoFieldIds.Field10}) {
        const std::string text = fieldText(FormIds::Form92, *field);
        if (text.empty())
            continue;
        // Takes the year from the last four characters, so the date has to end with a four-digit
        // year: "01/15/1931" gives "1931". Shorter text is used whole, which keeps substr from
        // starting before the string.
        const std::string last = text.size() > 4 ? text.substr(text.size() - 4) : text;
        const auto born = static_cast<std::uint16_t>(std::atoi(last.c_str()));
        // Both bounds are excluded. For a tax year of 2001 the test is 1929 < born < 1934, so
        // births from 1930 to 1933 qualify, the people who turn 68 to 71 in that year.
        nearSeventy = nearSeventy || (year - 72 < born && born < year - 67);
    }
    if (nearSeventy)
        writeTaxTip(writer, "Retirement plans often have mandatory distribution requirements that go into "
                            "effect at age 70-1/2. Failing to take mandatory distributions could result in "
                            "costly tax penalties. Check your retirement plan for its mandatory distribution "
                            "requirements so you can start planning your distributions now.");
    if (fieldAmount(FormIds::Form8, FieldIdTable11.Field157) > 0 ||
        fieldAmount(FormIds::Form8, FieldIdTable11.Field164) > 0)
        writeTaxTip(writer,
                    "You have a capital loss carryover to " + y1 + ". This can be deducted against your " +
                        y1 + " capital gains, so don't be afraid to take some profits in " + y1 +
                        ". They'll be tax-free up to the amount of your carryover plus losses you have "
                        "in " +
                        y1 + ".");
    writeTaxTip(writer, "If you ended up paying " + ty + " state taxes in " + y1 +
                            " when you filed your state tax return, and you itemize in " + y1 +
                            ", that payment is deductible.");
    // Left out when hasGleanary answers true, even if the amount is there.
    if (fieldAmount(FormIds::Form2, FieldIdTable10.Field170) > 0 && !installation.hasGleanary())
        writeTaxTip(writer, "Consider using Pellworth's Gleanary to track your " + y1 +
                                " charitable contributions and claim the maximum amount to which you're "
                                "entitled.");
    // A strict comparison, so two equal amounts give no tip.
    if (fieldAmount(FormIds::Form1, ReturnSeries1FieldIds.Field128) >
        fieldAmount(FormIds::Form1, ReturnSeries1FieldIds.Field129))
        writeTaxTip(
            writer,
            "You took the standard deduction in " + ty +
                ". In the coming years, you may be able to save money by \"bunching\" your deductions. "
                "Bunching means you pay as many deductible expenses as you can in a year to have enough "
                "deductions to itemize for that year. For example, if you want to itemize your " +
                y1 + " deductions, make sure you pay your " + y1 + " property taxes and pre-pay " + y2 +
                " property taxes in " + y1 +
                ". Also, if you're planning on making charitable contributions in " + y2 +
                ", make the contributions at the end of " + y1 +
                " instead. Using this strategy, you may have enough to itemize deductions in " + y1 +
                ". Then you could take the standard deduction in " + y2 +
                ", and itemize deductions again in " + y3 +
                ". In general, bunching allows you to itemize deductions in alternate years when you may "
                "not have enough to itemize every year.");
    if (fieldAmount(FormIds::Form57, FieldIdTable9.Field79) > 0)
        writeTaxTip(writer,
                    "Be sure and keep track of any gambling losses you have in " + y1 +
                        ". You can deduct them against your winnings, and keep more of your jackpot.");
    if (fieldAmount(FormIds::Form181, FieldIdTable8.Field20) > 0 ||
        fieldAmount(FormIds::Form181, FieldIdTable8.Field21) > 0)
        writeTaxTip(writer,
                    "If you leave your job in " + y1 +
                        ", ask your former employer about keeping your retirement plan assets in your "
                        "current plan. Otherwise, you can ask for a rollover distribution into an IRA to "
                        "avoid withholding taxes and penalties.");
    // Depends on the number of copies of the form, not on an amount. The element is opened and
    // closed by hand because this tip holds one numbered "text" and four unnumbered "subText"
    // elements; together they use up a single tip number.
    if (m_return.getFormCount(FormIds::Form164) > 0) {
        writer.writeXmlTag("TaxTip", false);
        writeTipText(writer, "text",
                     "As an investor, there are several smart strategies for you to consider in " + y1 + ":");
        writeTipText(writer, "subText",
                     "If you're considering a substantial gift to your favorite charity, donate appreciated "
                     "stock instead of cash.");
        writeTipText(writer, "subText",
                     "When selling shares, identifying the shares may reduce your taxable profits. Ask your "
                     "broker for details.");
        writeTipText(
            writer, "subText",
            "If you're taking losses, be aware of the wash sale rules: don't buy the same stock within "
            "30 days of the sale to protect your tax loss.\n");
        writeTipText(writer, "subText",
                     "To ensure that your receive dividends that qualify for the new, lower tax rate, avoid "
                     "buying and selling stocks within 60 days of the ex-dividend date.");
        writer.writeXmlTag("TaxTip", true);
    }
    if (fieldAmount(FormIds::Form2, FieldIdTable10.Field251) > 0 ||
        fieldAmount(FormIds::Form2, FieldIdTable10.Field257) > 0)
        writeTaxTip(writer,
                    "As a home owner, you can use your equity to meet expenses such as a new car, "
                    "college expenses, or a home improvement project. The rates are lower than for other "
                    "types of loans, and the interest is usually deductible.");
    if (fieldAmount(FormIds::Form93, FieldIdTable7.Field393) > 0 ||
        fieldAmount(FormIds::Form93, FieldIdTable7.Field394) > 0)
        writeTaxTip(writer,
                    "You can take tax-free withdrawals from your Roth IRA if you're using the funds for a "
                    "first-time home purchase, to pay for qualified higher education expenses, or in "
                    "certain other situations. Check with your plan administrator for details.");
}

// Gives false when there is no interface for the installed version as well as when the copy fails,
// and act shows the same message for both. Without the finance program the import type is 200, for
// which createMoneyInterface returns an empty pointer, so the null test must come before the call.
bool OpenMoneyTaxSummaryCmd::copyToMoney(const IOMgmt::FileNamePtr& file) {
    MoneyIntegration::MSTaxMoneyInterfacePtr money =
        MoneyIntegration::MoneyIntegrationMgr::getInstance().createMoneyInterface(
            MoneyIntegration::MoneyIntegrationMgr::getInstance().getImportType());
    return !money.isNull() && money->copyToMoneyCache(file->getDisplayName(-1), "Mavlet", true);
}

// Asks for an interface of its own rather than sharing the one from copyToMoney, so it needs the
// same null test. False means that there is no interface or that the page was not opened.
bool OpenMoneyTaxSummaryCmd::openInMoney(const std::string& name) {
    MoneyIntegration::MSTaxMoneyInterfacePtr money =
        MoneyIntegration::MoneyIntegrationMgr::getInstance().createMoneyInterface(
            MoneyIntegration::MoneyIntegrationMgr::getInstance().getImportType());
    return !money.isNull() && money->openMoneyCachePage(name);
}

} // namespace UIRetailCmdMgmt
