#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "datatier/audit/AuditReport.h"

namespace IOMgmt {
class FileName;
}

namespace DataMgmt {
class FormCatalog;
class TaxDataStoreHandle;
} // namespace DataMgmt

namespace AuditMgmt {

// The error check's rules, as the installation lists them
// (install/audit/rules.txt; the format is described at the top of that file
// and of AuditRules.cpp), and the audit that applies them to a set of
// returns.
class AuditRules {
public:
    // A field of a form of the catalog.
    struct FieldRef {
        int form = 0;
        int field = 0;
    };
    enum class Test {
        Required,
        RequiredWith,
        Ssn,
        Ein,
        Date,
        AtMost,
        Below,
        NoCopy,
        StateReturn,
        Overridden,
        DateBefore,
        DateFrom,
        Year,
        DependentChild,
        RoutingNumber,
        AccountNumber
    };
    // The rule holds only while the field holds one of the values, or, for
    // a condition on a form filed, while the return files that form.
    struct Condition {
        FieldRef field;
        std::vector<std::string> values;
        int filedForm = 0;
    };
    struct Rule {
        int line = 0;            // where the rule stands in its file
        int msgType = 0;         // eAuditMessageType
        bool eFileOnly = false;  // checked only for electronic filing
        FieldRef target;         // the field the message points at
        bool everyField = false; // "*:*": every field of each return
        Test test = Test::Required;
        FieldRef other;                    // the field the test compares with
        int firstDay = 0;                  // the dates a date test allows, as YYYYMMDD; the day
        int lastDay = 0;                   // date-before and date-from compare with; the years a
                                           // year test allows
        std::vector<Condition> conditions; // all must hold
        std::string header;
        std::string text;
        std::string helpId;
    };

    // Reads the rules; every form and field they name must be in the
    // catalog. Throws MavletException naming the source and the line of the
    // first error.
    static SmartPointers::CountedPtr<AuditRules> read(std::istream& in, const std::string& sourceName,
                                                      const DataMgmt::FormCatalog& catalog);
    // The same from a file; a file that cannot be read is an error too.
    static SmartPointers::CountedPtr<AuditRules> load(const IOMgmt::FileName& file,
                                                      const DataMgmt::FormCatalog& catalog);

    const std::vector<Rule>& getRules() const { return m_rules; }

    // Audits every return of the store: per return a report of errors and
    // one of warnings (both also when empty), and for the federal return the
    // report of the interview's savings messages. The federal return's
    // reports come first, then the states' in type order. Electronic filing
    // adds the rules that hold only for it.
    std::vector<AuditReportPtr> audit(const DataMgmt::TaxDataStoreHandle& store, bool eFile) const;

private:
    std::vector<Rule> m_rules;
};

SMARTPOINTERS_DECLARE_PTR(AuditRulesPtr, AuditRules);

} // namespace AuditMgmt
