/*
 * Lists the instances of a topic as options of a select element and maps the selection back to an
 * instance. buildOptions walks the iterator once, sets the place-holder aside and stores the
 * others in the order of their options; getSelectedInstance relies on that order when it uses an
 * option's position as an index. The import mark and the review text come from each instance's
 * form copy and status. Building the list also has a lasting effect, since it records a finished
 * review in the copy's properties.
 */
#include "html/elements/MVMultiInstanceSelect.h"

#include "datatier/config/MavletConfiguration.h"
#include "datatier/model/SessionProperties.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/topics/TopicHandleIter.h"
#include "datatier/topics/UserEvents.h"
#include "html/elements/ElementAttributes.h"
#include "html/elements/ElementHelpers.h"

#include <cstdint>

namespace HTMLMgmt {

namespace {

const char* const kImportSource = "formprop_import_source";
const char* const kImportSourceTable = "formprop_import_source_tbl";
const int kReviewedBit = 4;

// The mark of an import-source code; "" for a copy that was not imported.
std::string importMark(int code) {
    // The reviewed bit is masked out first, so a code keeps its mark after the review: 5 becomes 1
    // and 7 becomes 3.
    switch (code & ~kReviewedBit) {
    case 1:
        return "llyimport";
    case 3:
        return "otherimport";
    default:
        return "";
    }
}

// The import-source code of one line of a copy, -1 when the copy has none.
int importCode(const DataMgmt::SessionPropertiesPtr& properties, int line) {
    if (properties.isNull())
        return -1;
    // A single code for the whole copy takes precedence over the table, and the line number then
    // plays no part. The unsigned cast keeps large codes from turning negative and being taken for
    // "none".
    if (properties->propertyExists(kImportSource))
        return static_cast<std::uint8_t>(properties->getMVInt8Property(kImportSource));
    if (!properties->propertyExists(kImportSourceTable))
        return -1;
    const std::string table = properties->getStringProperty(kImportSourceTable);
    if (line < 1 || static_cast<int>(table.size()) < line)
        return -1;
    const char digit = table[line - 1];
    return digit >= '0' && digit <= '9' ? digit - '0' : -1;
}

} // namespace

MVMultiInstanceSelect::MVMultiInstanceSelect(const HtmlElementPtr& select) : m_select(select) {}

MVMultiInstanceSelect::~MVMultiInstanceSelect() {}

void MVMultiInstanceSelect::buildOptions(TopicMgmt::TopicHandleIter instances) {
    removeAllChildren(m_select);
    DataMgmt::MavletConfiguration& configuration = DataMgmt::MavletConfiguration::getInstance();
    const std::string reviewedText = configuration.getStringProperty("ui_prop_multinst_reviewed_text", "");
    const std::string notReviewedText =
        configuration.getStringProperty("ui_prop_multinst_not_reviewed_text", "");
    HtmlDocumentPtr document = m_select->getDocument();
    if (document.isNull())
        return;

    bool selectPending = true;
    int line = 0;
    int previousCopy = -1;
    HtmlElementPtr firstOption;
    for (; !instances.atEOL(); instances.next()) {
        const TopicMgmt::TopicHandle instance = instances.getTopicHandle();
        // The place-holder gets no option; it is kept for the "add" event.
        if (instance.isPlaceHolder()) {
            m_placeHolder = instance;
            continue;
        }
        m_instances.push_back(instance);
        HtmlElementPtr option = document->createElement(attributes::kOption);
        if (option.isNull())
            continue;
        if (firstOption.isNull())
            firstOption = option;

        bool imported = false;
        int code = -1;
        const DataMgmt::TaxFormHandle copy = instance.getFormCopy();
        if (!copy.isEmpty()) {
            if (instance.getFormCopyNumber() != previousCopy)
                line = 0;
            previousCopy = instance.getFormCopyNumber();
            ++line;
            code = importCode(copy.getClientProperties(), line);
            const std::string mark = code < 0 ? "" : importMark(code);
            if (!mark.empty()) {
                option->setAttribute("ID", mark);
                imported = true;
            }
        }

        const bool reviewed = instance.getStatus() == TopicMgmt::kTopicStatus_Reviewed;
        // An instance that was not imported gets the reviewed text whatever its status.
        std::string label = imported && !reviewed ? notReviewedText : reviewedText;
        if (!label.empty())
            label += "  ";
        // Clearing selectPending keeps later unreviewed imports from being selected as well.
        if (selectPending && imported && !reviewed) {
            option->setBoolAttribute(true, attributes::kSelected);
            selectPending = false;
        }
        if (imported && reviewed && copy.getID().getImmutableID() != 0) {
            // The review is recorded once: the bit is set, never added again.
            DataMgmt::SessionPropertiesPtr properties = copy.getClientProperties();
            if (!properties.isNull() && properties->propertyExists(kImportSource)) {
                const int stored = static_cast<std::uint8_t>(properties->getMVInt8Property(kImportSource));
                // A stored 1 becomes 5; on the next build the bit is found set and nothing is
                // written. Codes kept in the table are not changed here.
                if ((stored & kReviewedBit) == 0)
                    properties->setMVInt8Property(kImportSource,
                                                  static_cast<std::int8_t>(stored | kReviewedBit));
            }
        }
        label += instance.getTitle();
        option->setInnerText(label);
        m_select->appendChild(option);
    }
    // With no unreviewed import the first option is selected; an empty list selects nothing.
    if (selectPending && !firstOption.isNull())
        firstOption->setBoolAttribute(true, attributes::kSelected);
}

TopicMgmt::TopicHandle
MVMultiInstanceSelect::getSelectedInstance(const Primitives::MVImmutableIdentifier& userEvent) {
    // The place-holder wins over a selection. Without one, "add" falls through to the selected
    // instance.
    if (userEvent == TopicMgmt::kUserEvent_ADD && !m_placeHolder.isEmpty())
        return m_placeHolder;
    int selected = -1;
    int index = 0;
    for (HtmlElementIterPtr it = m_select->getChildren(); !it->atEOL(); it->next(), ++index) {
        std::string state = it->getHtmlElement()->getAttribute(attributes::kSelected);
        if (Utils::MVStringUtils::toLowerCase(state) == "true")
            selected = index;
    }
    // The index stays -1 when no option is selected, and the caller then gets an empty handle.
    if (selected < 0 || selected >= static_cast<int>(m_instances.size()))
        return TopicMgmt::TopicHandle();
    return m_instances[selected];
}

} // namespace HTMLMgmt
