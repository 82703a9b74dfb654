#include "import/money/MoneyTXFProcessor.h"

#include <cctype>
#include <cstring>
#include <ctime>

namespace ImportMgmt {

namespace {

// Today as MM/DD/YY.
std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16] = "";
    std::strftime(text, sizeof text, "%m/%d/%y", &local);
    return text;
}

// Copies into a fixed field; what does not fit is cut.
void copyField(char* field, std::size_t size, const std::string& text) {
    const std::size_t length = text.size() < size ? text.size() : size - 1;
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

} // namespace

MoneyTXFProcessor::MoneyTXFProcessor(ImportMapper* mapper)
    : TXFImportProcessor(mapper, kMoneyExportImportType) {
    m_version = "037";
    m_application = "Microsoft Money 2001 direct export to Mavlet 2001";
    m_exportDate = today();
    clearRecord();
}

void MoneyTXFProcessor::clearRecord() {
    std::memset(&m_building, 0, sizeof m_building);
}

void MoneyTXFProcessor::setValue(int index, const std::string& text) {
    copyField(m_building.values[index - 1], sizeof m_building.values[0], text);
}

bool MoneyTXFProcessor::onTaxLineTransaction(long refnum, long copy, long line, long valueKind,
                                             std::string valueText, long summary, std::string detailText,
                                             long, bool valid, long) {
    if (!valid)
        return true;
    const char type = summary != 0 ? 'S' : 'D';
    if (isRecordAccepted(static_cast<std::int16_t>(refnum), type)) {
        TxfRecord* record = buildRecord(refnum, copy, line, valueKind, valueText, summary, detailText);
        if (record != nullptr)
            processRecord(record);
    }
    return true;
}

void MoneyTXFProcessor::endExport() {
    if (m_pendingRefnum == 0)
        return;
    m_record = m_building;
    processRecord(&m_record);
    m_pendingRefnum = 0;
    clearRecord();
}

std::string MoneyTXFProcessor::signedAmount(const std::string& text) const {
    const std::string amount = formatAmount(text);
    return m_token->getSignFlag() == 0 ? "-" + amount : amount;
}

TxfRecord* MoneyTXFProcessor::buildRecord(long refnum, long copy, long line, long valueKind,
                                          const std::string& valueText, long summary,
                                          const std::string& detailText) {
    if (m_pendingRefnum != 0 && refnum != m_pendingRefnum) {
        // The waiting record goes on as it stands.
        m_record = m_building;
        processRecord(&m_record);
        m_pendingRefnum = 0;
        clearRecord();
    }
    const auto number = static_cast<std::int16_t>(refnum);
    *m_token = TxfToken();
    if (!m_tokenTable.isNull())
        m_tokenTable->findToken(number, *m_token);
    const int format = m_tokenTable.isNull() ? 0 : m_tokenTable->getTxfFormat(number);

    m_building.recordType = summary != 0 ? 'S' : 'D';
    m_building.refnum = static_cast<std::int32_t>(refnum);
    m_building.format = format;
    m_building.copy = static_cast<std::int32_t>(copy);
    m_building.lineNumber = static_cast<std::int32_t>(line);
    if (m_building.detail[0] == '\0')
        copyField(m_building.detail, sizeof m_building.detail, detailText);

    bool complete = true;
    if (format == 1) {
        setValue(1, signedAmount(valueText));
    } else if (format == 3) {
        if (valueKind == 3) {
            setValue(1, signedAmount(valueText));
            m_pendingRefnum = m_building.refnum;
            complete = false;
        } else if (valueKind == 4) {
            setValue(2, valueText);
            m_pendingRefnum = 0;
        }
    } else if (format == 4) {
        complete = false;
        switch (valueKind) {
        case 4:
            setValue(1, valueText);
            break;
        case 6:
            setValue(2, valueText);
            break;
        case 7:
            setValue(3, valueText);
            break;
        case 8:
            setValue(4, formatAmount(valueText));
            break;
        case 9:
            setValue(5, formatAmount(valueText));
            complete = true;
            break;
        default:
            complete = true;
            break;
        }
        if (valueKind >= 4 && valueKind <= 8 && valueKind != 5)
            m_pendingRefnum = m_building.refnum;
        else if (valueKind == 9)
            m_pendingRefnum = 0;
    }
    if (!complete)
        return nullptr;
    m_record = m_building;
    clearRecord();
    return &m_record;
}

std::string MoneyTXFProcessor::formatAmount(const std::string& text) {
    std::string whole = text;
    std::string fraction;
    const std::string::size_type point = text.find('.');
    if (point != std::string::npos) {
        whole = text.substr(0, point);
        std::string digits;
        for (char c : text.substr(point + 1))
            if (std::isdigit(static_cast<unsigned char>(c)) && digits.size() < 2)
                digits += c;
        fraction = "." + digits;
    }
    std::string digits;
    for (char c : whole)
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
    if (digits.size() >= 4)
        digits.insert(digits.size() - 3, ",");
    return digits + fraction;
}

} // namespace ImportMgmt
