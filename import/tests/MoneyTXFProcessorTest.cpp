// The finance program's exported tax lines become TXF records: amounts are
// rewritten and signed by the token, values of one record may come in
// several calls, and a waiting record goes on when another refnum starts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImportTestSupport.h"
#include "import/money/MoneyTXFProcessor.h"
#include "import/money/TaxImportListenerForwarder.h"
#include "platform/com/Bstr.h"
#include "platform/com/Conversion.h"

namespace {

using ImportMgmt::MoneyTXFProcessor;

TEST(MoneyTXFProcessorTest, FormatAmountKeepsDigitsOneCommaAndTwoDecimals) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"1234.56", "1,234.56"}, {"100", "100"},      {"-45.5", "45.5"}, {"1234567", "1234,567"},
        {"$1,000", "1,000"},     {"12.345", "12.34"}, {"0.05", "0.05"},  {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MoneyTXFProcessor::formatAmount(c.text), c.expected) << c.text;
}

// Format 1 values are signed by the token: a sign flag of 0 puts "-" in
// front, whatever the sign of the exported text.
TEST(MoneyTXFProcessorTest, FormatOneAmountTakesTheTokensSign) {
    for (std::uint8_t sign : {0, 1}) {
        for (const char* text : {"-45.5", "45.5"}) {
            importtest::RecordingMapper mapper;
            mapper.table->addToken(287, 1, ImportMgmt::TxfToken(7, 39, sign));
            MoneyTXFProcessor processor(&mapper);
            processor.onTaxLineTransaction(287, 1, 1, 1, text, 1, "First Bank", 0, true, 0);
            ASSERT_EQ(mapper.records.size(), 1u);
            EXPECT_STREQ(mapper.records[0].values[0], sign == 0 ? "-45.5" : "45.5") << text;
            EXPECT_EQ(mapper.records[0].recordType, 'S');
            EXPECT_STREQ(mapper.records[0].detail, "First Bank");
        }
    }
}

TEST(MoneyTXFProcessorTest, EachFormatOneTransactionIsItsOwnRecord) {
    importtest::RecordingMapper mapper;
    mapper.know(287, 1);
    MoneyTXFProcessor processor(&mapper);
    processor.onTaxLineTransaction(287, 1, 1, 1, "10", 1, "First Bank", 0, true, 0);
    processor.onTaxLineTransaction(287, 1, 2, 1, "20", 1, "Second Bank", 0, true, 0);
    ASSERT_EQ(mapper.records.size(), 2u);
    EXPECT_STREQ(mapper.records[0].detail, "First Bank");
    EXPECT_STREQ(mapper.records[1].detail, "Second Bank");
}

TEST(MoneyTXFProcessorTest, FormatFourValuesMakeOneRecord) {
    importtest::RecordingMapper mapper;
    mapper.know(321, 4);
    mapper.know(287, 1);
    MoneyTXFProcessor processor(&mapper);
    const char* values[] = {"100 sh XYZ", "01/02/2006", "03/04/2006", "1234.5", "2000"};
    const long kinds[] = {4, 6, 7, 8, 9};
    for (int i = 0; i < 5; ++i)
        processor.onTaxLineTransaction(321, 1, 1, kinds[i], values[i], 1, "XYZ", 0, true, 0);
    ASSERT_EQ(mapper.records.size(), 1u);
    const TxfRecord& record = mapper.records[0];
    EXPECT_STREQ(record.values[0], "100 sh XYZ");
    EXPECT_STREQ(record.values[1], "01/02/2006");
    EXPECT_STREQ(record.values[2], "03/04/2006");
    EXPECT_STREQ(record.values[3], "1,234.5");
    EXPECT_STREQ(record.values[4], "2,000");
    // A later refnum does not hand the finished record on again.
    processor.onTaxLineTransaction(287, 1, 2, 1, "5", 1, "Bank", 0, true, 0);
    EXPECT_EQ(mapper.records.size(), 2u);
}

TEST(MoneyTXFProcessorTest, APartialRecordGoesOnWhenAnotherRefnumStarts) {
    importtest::RecordingMapper mapper;
    mapper.know(321, 4);
    mapper.know(287, 1);
    MoneyTXFProcessor processor(&mapper);
    processor.onTaxLineTransaction(321, 1, 1, 4, "10 sh", 1, "XYZ", 0, true, 0);
    processor.onTaxLineTransaction(321, 1, 1, 6, "01/02/2006", 1, "XYZ", 0, true, 0);
    processor.onTaxLineTransaction(321, 1, 1, 7, "03/04/2006", 1, "XYZ", 0, true, 0);
    EXPECT_TRUE(mapper.records.empty());
    processor.onTaxLineTransaction(287, 1, 2, 1, "5", 1, "Bank", 0, true, 0);
    ASSERT_EQ(mapper.records.size(), 2u);
    EXPECT_EQ(mapper.records[0].refnum, 321);
    EXPECT_STREQ(mapper.records[0].values[2], "03/04/2006");
    EXPECT_STREQ(mapper.records[0].values[3], "");
    EXPECT_EQ(mapper.records[1].refnum, 287);
}

// The finance program's export ends while a record still waits for its
// last values: the record goes on as it stands, once.
TEST(MoneyTXFProcessorTest, AWaitingRecordGoesOnWhenTheExportEnds) {
    importtest::RecordingMapper mapper;
    mapper.know(321, 4);
    MoneyTXFProcessor processor(&mapper);
    processor.endExport();
    EXPECT_TRUE(mapper.records.empty()) << "nothing waits";
    processor.onTaxLineTransaction(321, 1, 1, 4, "10 sh", 1, "XYZ", 0, true, 0);
    processor.onTaxLineTransaction(321, 1, 1, 8, "1234.5", 1, "XYZ", 0, true, 0);
    EXPECT_TRUE(mapper.records.empty());
    processor.endExport();
    ASSERT_EQ(mapper.records.size(), 1u);
    EXPECT_EQ(mapper.records[0].refnum, 321);
    EXPECT_STREQ(mapper.records[0].values[0], "10 sh");
    EXPECT_STREQ(mapper.records[0].values[3], "1,234.5");
    processor.endExport();
    EXPECT_EQ(mapper.records.size(), 1u);
}

// The listener interface the finance program calls: only a flag of exactly
// 1 marks a transaction valid, and without a call-back it answers E_NOTIMPL.
TEST(MoneyTXFProcessorTest, ListenerPassesOnlyValidTransactions) {
    importtest::RecordingMapper mapper;
    mapper.know(287, 1);
    MavletCOMSupport::setTaxImportListenerCallback(
        MavletCOMSupport::TaxImportListenerCallbackPtr(new MoneyTXFProcessor(&mapper)));
    auto* listener = MavletCOMSupport::TaxImportListenerForwarder::create();
    const std::u16string amount = com::ansiToWide("12.50");
    const std::u16string payer = com::ansiToWide("Credit Union");
    BSTR amountText = SysAllocString(reinterpret_cast<const OLECHAR*>(amount.c_str()));
    BSTR payerText = SysAllocString(reinterpret_cast<const OLECHAR*>(payer.c_str()));
    EXPECT_EQ(listener->TaxLineTransaction(287, 1, 1, 1, amountText, 1, payerText, 0, -1, 0, 0, 0), S_OK);
    EXPECT_TRUE(mapper.records.empty());
    EXPECT_EQ(listener->TaxLineTransaction(287, 1, 1, 1, amountText, 1, payerText, 0, 1, 0, 0, 0), S_OK);
    ASSERT_EQ(mapper.records.size(), 1u);
    EXPECT_STREQ(mapper.records[0].values[0], "12.50");
    EXPECT_STREQ(mapper.records[0].detail, "Credit Union");

    MavletCOMSupport::setTaxImportListenerCallback(MavletCOMSupport::TaxImportListenerCallbackPtr());
    EXPECT_EQ(listener->Account(1, payerText, 1), E_NOTIMPL);
    SysFreeString(amountText);
    SysFreeString(payerText);
    listener->Release();
}

} // namespace
