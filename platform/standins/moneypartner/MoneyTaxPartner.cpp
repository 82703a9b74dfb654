// The finance program's tax-partner library as this platform has it: a
// library with the partner's entry points that reads the statements banks
// and brokers export in the Open Financial Exchange format (OFX 1 SGML or
// OFX 2 XML, also as QFX) and reports their accounts and their interest and
// dividend income to the registered listener, the way the finance program
// reports its tax lines.
//
// What it reports:
//   - ReadMoneyAccounts: every statement's account, numbered from 1 in file
//     order, named by its type and number ("CHECKING 000123", "INVESTMENT
//     A-77"), checked.
//   - ImportMoneyFile: per checked account, every interest and dividend
//     payment of the tax year (bank STMTTRN of TRNTYPE INT or DIV,
//     investment INCOME or REINVEST of INCOMETYPE INTEREST, DIV or CGSHORT)
//     as a summary tax line of refnum 287 (interest) or 286 (dividends), and
//     every long-term capital gain distribution (INCOMETYPE CGLONG) as one
//     of refnum 488, its copy the account's number, in two calls: the amount (value kind 3; a
//     reinvestment's total, which the statement writes as money spent, as
//     the income it is), then the payer (kind 4), the payer also as detail.
//
// The payer is who pays, never the transaction's own text ("INTEREST
// CREDIT", "DIVIDEND"): the institution the file's sign-on names (FI ORG),
// else the bank its account's routing number (BANKID) names in the routing
// directory installed beside this library ("RoutingNumbers.txt", lines of
// "routing number|name"), else the account itself ("SAVINGS 88001"). Where
// the file's interest (or dividends ...) of one institution comes from
// several of its accounts, each account's payments name the account too,
// its kind and the last digits of its number ("Lakeside Credit Union (Savings
// 4471)"), shortened to the 30 characters a payer's name holds on Schedule B.
//
// OpenMoneyFile answers 0x800a1406 when the file carries a USERPASS that
// differs from the password given, 0x800a140b for a network path, E_FAIL
// for a file that cannot be read or holds no OFX.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <dlfcn.h>

#include "platform/com/TaxImportListener.h"

namespace {

constexpr HRESULT Ok = 0;
constexpr HRESULT Fail = static_cast<HRESULT>(0x80004005);
constexpr HRESULT NoPointer = static_cast<HRESULT>(0x80004003);
constexpr HRESULT WrongPassword = static_cast<HRESULT>(0x800a1406);
constexpr HRESULT NotLocalFile = static_cast<HRESULT>(0x800a140b);

constexpr long InterestRefnum = 287;
constexpr long DividendRefnum = 286;
constexpr long CapitalGainDistributionRefnum = 488;

struct Payment {
    long refnum;
    std::string date;   // YYYYMMDD...
    std::string amount; // as written in the file
};

struct Account {
    std::string type = "BANK";
    std::string id;
    std::string bankId; // the routing number of a bank account
    std::string name() const { return type + " " + id; }
    bool checked = true;
    std::vector<Payment> payments;
};

struct State {
    ITaxImportListener* listener = nullptr;
    // The institution the file's sign-on names; empty when it names none.
    std::string institution;
    std::vector<Account> accounts;
    bool open = false;
    long taxYear = 0;
};

State& state() {
    static State s;
    return s;
}

// One tag or text of the file. OFX 1 leaves many end tags out; an element
// is then ended by the next tag.
struct Token {
    bool isTag;
    bool isEnd;
    std::string text; // tag name upper-case, or the text
};

std::vector<Token> tokenize(const std::string& source) {
    std::vector<Token> tokens;
    std::size_t at = 0;
    while (at < source.size()) {
        if (source[at] == '<') {
            const std::size_t close = source.find('>', at);
            if (close == std::string::npos)
                break;
            std::string name = source.substr(at + 1, close - at - 1);
            at = close + 1;
            if (name.empty() || name[0] == '?' || name[0] == '!')
                continue;
            const bool isEnd = name[0] == '/';
            if (isEnd)
                name.erase(0, 1);
            const std::size_t space = name.find_first_of(" \t\r\n/");
            if (space != std::string::npos)
                name.erase(space);
            for (char& c : name)
                if (c >= 'a' && c <= 'z')
                    c = static_cast<char>(c - 'a' + 'A');
            tokens.push_back({true, isEnd, name});
        } else {
            const std::size_t next = source.find('<', at);
            std::string text = source.substr(at, next == std::string::npos ? std::string::npos : next - at);
            at = next == std::string::npos ? source.size() : next;
            const std::size_t first = text.find_first_not_of(" \t\r\n");
            if (first == std::string::npos)
                continue;
            text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
            tokens.push_back({false, false, text});
        }
    }
    return tokens;
}

// The text right after a start tag, "" when there is none.
std::string valueAt(const std::vector<Token>& tokens, std::size_t index) {
    return index + 1 < tokens.size() && !tokens[index + 1].isTag ? tokens[index + 1].text : std::string();
}

std::string unescape(std::string text) {
    const struct {
        const char* entity;
        char plain;
    } entities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (const auto& e : entities) {
        std::size_t at = 0;
        while ((at = text.find(e.entity, at)) != std::string::npos) {
            text.replace(at, std::strlen(e.entity), 1, e.plain);
            ++at;
        }
    }
    return text;
}

// The payments being gathered for one STMTTRN or INCOME element.
struct PendingPayment {
    bool active = false;
    bool reinvested = false;
    std::string kind; // TRNTYPE or INCOMETYPE
    std::string date;
    std::string amount;
};

void finishPayment(PendingPayment& pending, Account* account) {
    if (!pending.active || account == nullptr)
        return;
    pending.active = false;
    long refnum = 0;
    if (pending.kind == "INT" || pending.kind == "INTEREST")
        refnum = InterestRefnum;
    else if (pending.kind == "DIV" || pending.kind == "CGSHORT")
        refnum = DividendRefnum;
    else if (pending.kind == "CGLONG")
        refnum = CapitalGainDistributionRefnum;
    if (refnum == 0 || pending.amount.empty())
        return;
    if (pending.reinvested && pending.amount[0] == '-')
        pending.amount.erase(0, 1);
    account->payments.push_back({refnum, pending.date, pending.amount});
}

// False when the file holds no OFX at all.
bool readStatements(const std::string& source, std::string& password, std::string& institution,
                    std::vector<Account>& accounts) {
    if (source.find("OFX") == std::string::npos)
        return false;
    const std::vector<Token> tokens = tokenize(source);
    Account* account = nullptr;
    PendingPayment pending;
    bool sawOfx = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (!token.isTag)
            continue;
        const std::string& name = token.text;
        if (name == "OFX")
            sawOfx = true;
        if (token.isEnd) {
            if (name == "STMTTRN" || name == "INCOME" || name == "REINVEST")
                finishPayment(pending, account);
            continue;
        }
        const std::string value = valueAt(tokens, i);
        if (name == "USERPASS") {
            password = value;
        } else if (name == "ORG" && institution.empty()) {
            institution = unescape(value);
        } else if (name == "STMTRS" || name == "CCSTMTRS" || name == "INVSTMTRS") {
            finishPayment(pending, account);
            accounts.push_back(Account());
            account = &accounts.back();
            account->type = name == "CCSTMTRS" ? "CREDIT CARD" : name == "INVSTMTRS" ? "INVESTMENT" : "BANK";
        } else if (name == "ACCTTYPE" && account != nullptr) {
            account->type = value;
        } else if (name == "ACCTID" && account != nullptr && account->id.empty()) {
            account->id = value;
        } else if (name == "BANKID" && account != nullptr && account->bankId.empty()) {
            account->bankId = value;
        } else if (name == "STMTTRN" || name == "INCOME" || name == "REINVEST") {
            finishPayment(pending, account);
            pending = PendingPayment();
            pending.active = true;
            pending.reinvested = name == "REINVEST";
        } else if (pending.active) {
            if (name == "TRNTYPE" || name == "INCOMETYPE")
                pending.kind = value;
            else if (name == "DTPOSTED" || name == "DTTRADE")
                pending.date = value;
            else if (name == "TRNAMT" || name == "TOTAL")
                pending.amount = value;
        }
    }
    finishPayment(pending, account);
    return sawOfx;
}

// The routing directory beside this library: the bank a routing number
// names; empty when the directory is not there or does not list it.
std::string bankOfRoutingNumber(const std::string& routing) {
    if (routing.size() != 9 || routing.find_first_not_of("0123456789") != std::string::npos)
        return std::string();
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&bankOfRoutingNumber), &self) == 0 || self.dli_fname == nullptr)
        return std::string();
    std::string folder = self.dli_fname;
    folder.erase(folder.find_last_of('/') + 1);
    std::ifstream directory(folder + "RoutingNumbers.txt");
    std::string line;
    while (std::getline(directory, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t bar = line.find('|');
        if (bar != std::string::npos && line.compare(0, bar, routing) == 0)
            return line.substr(bar + 1);
    }
    return std::string();
}

// Who pays what comes into the account: the institution the file names,
// else the bank of the account's routing number, else the account.
std::string institutionOf(const State& state, const Account& account) {
    if (!state.institution.empty())
        return state.institution;
    const std::string bank = bankOfRoutingNumber(account.bankId);
    return bank.empty() ? account.name() : bank;
}

// Schedule B's payer column holds 30 characters.
constexpr std::size_t PayerLength = 30;

// The account as a payer's row names it: its kind, long and short, and the
// last digits of its number.
struct AccountKind {
    const char* type;
    const char* shown;
    const char* shortly;
};
constexpr AccountKind AccountKinds[] = {
    {"CHECKING", "Checking", "Chk"},
    {"SAVINGS", "Savings", "Sav"},
    {"MONEYMRKT", "Money Market", "MM"},
    {"CREDITLINE", "Credit Line", "Line"},
    {"CD", "CD", "CD"},
    {"CREDIT CARD", "Card", "Card"},
    {"INVESTMENT", "Investment", "Inv"},
};

std::string trimmedText(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The institution with the account it paid into, within the payer column:
// "Lakeside Credit Union (Savings 4471)" where it fits, else shorter
// ("Lakeside Credit Union Sav 4471"), else the institution's name cut.
std::string payerWithAccount(const std::string& institution, const Account& account) {
    std::string digits;
    for (auto c = account.id.rbegin(); c != account.id.rend() && digits.size() < 4; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            digits.insert(digits.begin(), *c);
    std::string shown = account.type;
    std::string shortly = account.type.substr(0, 3);
    for (const AccountKind& kind : AccountKinds)
        if (account.type == kind.type) {
            shown = kind.shown;
            shortly = kind.shortly;
        }
    for (const std::string& form :
         {institution + " (" + shown + " " + digits + ")", institution + " " + shown + " " + digits,
          institution + " " + shortly + " " + digits})
        if (form.size() <= PayerLength)
            return form;
    const std::string named = " " + shortly + " " + digits;
    return trimmedText(institution.substr(0, PayerLength - std::min(PayerLength, named.size()))) + named;
}

std::string narrow(const char16_t* text) {
    std::string out;
    for (; text != nullptr && *text != 0; ++text)
        out += *text < 0x100 ? static_cast<char>(*text) : '?';
    return out;
}

// An OLE string the listener may read and must not keep: the length in
// bytes before the characters, a zero after them.
class OleText {
public:
    explicit OleText(const std::string& text) : m_buffer(2 + text.size() + 1, 0) {
        const auto bytes = static_cast<std::uint32_t>(text.size() * 2);
        std::memcpy(m_buffer.data(), &bytes, sizeof bytes);
        for (std::size_t i = 0; i < text.size(); ++i)
            m_buffer[2 + i] = static_cast<unsigned char>(text[i]);
    }
    BSTR get() { return m_buffer.data() + 2; }

private:
    std::vector<char16_t> m_buffer;
};

} // namespace

#define PARTNER_ENTRY extern "C" __attribute__((visibility("default"))) HRESULT

PARTNER_ENTRY InitializeOFD() {
    state() = State();
    return Ok;
}

PARTNER_ENTRY UnInitializeOFD() {
    if (state().listener != nullptr)
        state().listener->Release();
    state() = State();
    return Ok;
}

PARTNER_ENTRY RegisterListener(intptr_t listener) {
    auto* next = reinterpret_cast<ITaxImportListener*>(listener);
    if (next != nullptr)
        next->AddRef();
    if (state().listener != nullptr)
        state().listener->Release();
    state().listener = next;
    return Ok;
}

PARTNER_ENTRY OpenMoneyFile(intptr_t file, intptr_t password) {
    if (file == 0)
        return NoPointer;
    const std::string path = narrow(reinterpret_cast<const char16_t*>(file));
    const std::string given = narrow(reinterpret_cast<const char16_t*>(password));
    if (path.rfind("\\\\", 0) == 0)
        return NotLocalFile;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Fail;
    std::ostringstream text;
    text << in.rdbuf();
    std::string expected;
    std::string institution;
    std::vector<Account> accounts;
    if (!readStatements(text.str(), expected, institution, accounts))
        return Fail;
    if (!expected.empty() && expected != given)
        return WrongPassword;
    state().institution = institution;
    state().accounts = std::move(accounts);
    state().open = true;
    return Ok;
}

PARTNER_ENTRY CloseMoneyFile() {
    state().accounts.clear();
    state().institution.clear();
    state().open = false;
    return Ok;
}

PARTNER_ENTRY SetTaxYear(intptr_t year) {
    state().taxYear = static_cast<long>(year);
    return Ok;
}

PARTNER_ENTRY ReadMoneyAccounts(intptr_t) {
    if (!state().open)
        return Fail;
    if (state().listener == nullptr)
        return Ok;
    long number = 0;
    for (const Account& account : state().accounts) {
        OleText name(account.name());
        state().listener->Account(++number, name.get(), account.checked ? 1 : 0);
    }
    return Ok;
}

PARTNER_ENTRY GetAccountCheckedStatus(intptr_t account, intptr_t checked) {
    if (account < 1 || static_cast<std::size_t>(account) > state().accounts.size() || checked == 0)
        return Fail;
    *reinterpret_cast<int*>(checked) = state().accounts[account - 1].checked ? 1 : 0;
    return Ok;
}

PARTNER_ENTRY SetAccountCheckedStatus(intptr_t account, intptr_t checked) {
    if (account < 1 || static_cast<std::size_t>(account) > state().accounts.size())
        return Fail;
    state().accounts[account - 1].checked = checked != 0;
    return Ok;
}

PARTNER_ENTRY ImportMoneyFile() {
    if (!state().open)
        return Fail;
    if (state().listener == nullptr)
        return Ok;
    const std::string year = state().taxYear > 0 ? std::to_string(state().taxYear) : std::string();
    const auto ofTheYear = [&](const Payment& payment) {
        return year.empty() || payment.date.compare(0, 4, year) == 0;
    };
    // How many of the file's accounts (checked or not, so that the rows of
    // a file keep their names whichever accounts are imported) the
    // institution pays each kind of income into.
    std::map<std::pair<std::string, long>, int> accountsPaid;
    for (const Account& account : state().accounts) {
        std::map<long, bool> paid;
        for (const Payment& payment : account.payments)
            if (ofTheYear(payment))
                paid[payment.refnum] = true;
        for (const auto& [refnum, any] : paid)
            ++accountsPaid[{institutionOf(state(), account), refnum}];
    }
    long line = 0;
    long number = 0;
    for (const Account& account : state().accounts) {
        // Each account's lines carry its number as their copy, so that two
        // statements of one bank stay two.
        ++number;
        if (!account.checked)
            continue;
        const std::string institution = institutionOf(state(), account);
        for (const Payment& payment : account.payments) {
            if (!ofTheYear(payment))
                continue;
            const std::string payerName = accountsPaid[{institution, payment.refnum}] > 1
                                              ? payerWithAccount(institution, account)
                                              : institution;
            // Interest and dividends are TXF format 3: the amount (kind 3),
            // then the payer (kind 4).
            OleText amount(payment.amount);
            OleText payer(payerName);
            ++line;
            state().listener->TaxLineTransaction(payment.refnum, number, line, 3, amount.get(), 1,
                                                 payer.get(), 0, 1, 0, 0, 0);
            state().listener->TaxLineTransaction(payment.refnum, number, line, 4, payer.get(), 1, payer.get(),
                                                 0, 1, 0, 0, 0);
        }
    }
    return Ok;
}

PARTNER_ENTRY IsMoneyFileOpen(intptr_t open) {
    if (open == 0)
        return NoPointer;
    *reinterpret_cast<int*>(open) = state().open ? 1 : 0;
    return Ok;
}

// The partner's other entry points are accepted and do nothing here.
#define ACCEPTED_ENTRY(name, ...)                                                                            \
    PARTNER_ENTRY name(__VA_ARGS__) {                                                                        \
        return Ok;                                                                                           \
    }

ACCEPTED_ENTRY(ConfirmLinkedMoneyFile, intptr_t, intptr_t)
ACCEPTED_ENTRY(CreateTaxPaymentBill, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
               intptr_t)
ACCEPTED_ENTRY(ModifyTaxPaymentBill, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
               intptr_t, intptr_t, intptr_t)
ACCEPTED_ENTRY(ReadTaxPaymentBill, intptr_t, intptr_t, intptr_t, intptr_t)
ACCEPTED_ENTRY(GetTaxPaymentBillCount, intptr_t)
ACCEPTED_ENTRY(SetAdvisorFYI, intptr_t, intptr_t, intptr_t)
ACCEPTED_ENTRY(AddTaxLineTransaction, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
               intptr_t)
ACCEPTED_ENTRY(LaunchMoneyPayments, intptr_t, intptr_t, intptr_t)
ACCEPTED_ENTRY(LaunchMoneyReconcile, intptr_t, intptr_t, intptr_t)
ACCEPTED_ENTRY(GetCategoryTaxLine, intptr_t, intptr_t, intptr_t)
ACCEPTED_ENTRY(SetCategoryTaxLine, intptr_t, intptr_t, intptr_t)
ACCEPTED_ENTRY(ReadMoneyCategories)
ACCEPTED_ENTRY(LaunchMoneyTaxLine, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
ACCEPTED_ENTRY(IsMoneyValueEditable, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
ACCEPTED_ENTRY(SetMoneyValue, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
ACCEPTED_ENTRY(GetTaxLineCheckedStatus, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
ACCEPTED_ENTRY(SetTaxLineCheckedStatus, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
ACCEPTED_ENTRY(ReadTaxLine, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
ACCEPTED_ENTRY(SetRequiredTxfTags, intptr_t)
ACCEPTED_ENTRY(SetTxfFormDescriptor, intptr_t, intptr_t)
ACCEPTED_ENTRY(PollForNotifications)
ACCEPTED_ENTRY(GetCategoryLevel, intptr_t, intptr_t)
ACCEPTED_ENTRY(LaunchMoneyTaxlineDetails, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
               intptr_t)
ACCEPTED_ENTRY(LaunchMoneyTaxlineManager, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
               intptr_t)
ACCEPTED_ENTRY(LaunchMoneyBillsPlace, intptr_t, intptr_t, intptr_t, intptr_t)
ACCEPTED_ENTRY(LaunchMoneyTaxExportReview, intptr_t, intptr_t, intptr_t)
ACCEPTED_ENTRY(LaunchMoneyTaxSetup, intptr_t, intptr_t)
ACCEPTED_ENTRY(GetLinkedTaxSaverFile, intptr_t)
ACCEPTED_ENTRY(SetLinkedTaxSaverFile, intptr_t)
ACCEPTED_ENTRY(SetUsedTaxlines, intptr_t)
