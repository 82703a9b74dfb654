#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DataTierTest.h"
#include "datatier/base/MavletException.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/Formatter.h"
#include "datatier/properties/DisplayValuePairs.h"
#include "datatier/regex/RegularExpressionValidator.h"

namespace handlestest {
namespace {

using namespace DataMgmt;
using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

const MVImmutableFormIdentifier kTaxpayer(92, false);
const MVImmutableFormIdentifier kW2Copies(52, false);

class HandlesTest : public datatiertest::ModelTest {
protected:
    HandlesTest() : store(TaxDataStorePtr(new TaxDataStore(datatiertest::sampleCatalog()))) {
        store.createTaxReturn(kFederalReturn);
    }
    TaxDataStoreHandle store;
};

TEST_F(HandlesTest, CopiesNameTheSameObjectsAndKeepThemAlive) {
    TaxReturnHandle federal = store.getTaxReturn(kFederalReturn);
    FormFieldHandle name = federal.getTaxForm(kTaxpayer, 1).getFormField(1);
    {
        // The store's only handle goes; the field's handle keeps its return and store.
        TaxDataStoreHandle gone = store;
        store = TaxDataStoreHandle();
    }
    FormFieldHandle copy = name;
    federal.setFieldValue(kTaxpayer, 1, 1, "Pat", false);
    EXPECT_EQ(*copy.getData(false), "Pat");
    EXPECT_TRUE(copy == name);
    EXPECT_TRUE(copy == federal.getTaxForm(kTaxpayer, 1).getFormField(1));
    EXPECT_FALSE(copy == federal.getTaxForm(kTaxpayer, 1).getFormField(7));
    EXPECT_EQ(copy.getTaxFormHandle().getTaxReturnHandle().getTaxDataStoreHandle(),
              federal.getTaxDataStoreHandle());
    EXPECT_EQ(copy.getTaxFormHandle().getTaxReturnHandle().getType(), kFederalReturn);

    // Assignment rebinds the copy only.
    copy = federal.getTaxForm(kTaxpayer, 1).getFormField(7);
    EXPECT_EQ(name.getID().getImmutableID(), 1);
    EXPECT_EQ(copy.getID().getImmutableID(), 7);
}

TEST_F(HandlesTest, EveryOperationOfAnEmptyHandleThrows) {
    const TaxDataStoreHandle noStore;
    const TaxReturnHandle noReturn;
    const TaxFormHandle noForm;
    const FormFieldHandle noField;
    const TaxFormDescHandle noFormDesc;
    EXPECT_TRUE(noStore.isEmpty() && noReturn.isEmpty() && noForm.isEmpty() && noField.isEmpty());
    struct Case {
        const char* className;
        const char* method;
        std::function<void()> call;
    } cases[] = {
        {"TaxDataStoreHandle", "getTaxReturns", [&] { noStore.getTaxReturns(); }},
        {"TaxDataStoreHandle", "isSaveNeeded", [&] { noStore.isSaveNeeded(); }},
        {"TaxReturnHandle", "getType", [&] { noReturn.getType(); }},
        {"TaxReturnHandle", "getFormCount", [&] { noReturn.getFormCount(kTaxpayer); }},
        {"TaxReturnHandle", "getTaxForm", [&] { noReturn.getTaxForm(kTaxpayer, 1); }},
        {"TaxFormHandle", "getFormField", [&] { noForm.getFormField(1); }},
        {"TaxFormHandle", "getClientProperties", [&] { noForm.getClientProperties(); }},
        {"FormFieldHandle", "getData", [&] { noField.getData(true); }},
        {"FormFieldHandle", "isCalculated", [&] { noField.isCalculated(); }},
        {"FormFieldHandle", "getTaxFormHandle", [&] { noField.getTaxFormHandle(); }},
        {"TaxFormDescHandle", "getMaxCopies", [&] { noFormDesc.getMaxCopies(); }},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.className << "::" << c.method << " did not throw";
        } catch (const Exceptions::MavletException& e) {
            EXPECT_EQ(e.getErrorText(), "Attempt to use an empty handle.");
            EXPECT_EQ(e.getClassName(), c.className);
            EXPECT_EQ(e.getMethodName(), c.method);
        }
    }
}

TEST_F(HandlesTest, MissingReturnsFormsAndCopiesAreNamedByTheirKey) {
    TaxReturnHandle& federal = store.getTaxReturn(kFederalReturn);
    EXPECT_EQ(&federal, &store.getTaxReturn(kFederalReturn)); // one handle per store handle and type
    EXPECT_EQ(federal.getFormCount(kTaxpayer), 1);
    EXPECT_EQ(federal.getFormCount(kW2Copies), 0);

    struct Case {
        std::function<void()> call;
        const char* text;
    } cases[] = {
        {[&] { store.getTaxReturn(5); }, "An key with id 5 does not exist."},
        {[&] { federal.getTaxForm(kW2Copies, 1); }, "An key with id 52.1 does not exist."},
        {[&] { federal.getTaxForm(kTaxpayer, 2); }, "An key with id 92.2 does not exist."},
        {[&] { federal.getTaxForm(kTaxpayer, 1).getFormField(999); }, "An key with id 999 does not exist."},
        {[&] { federal.getStringProperty("CURRENT_TOPIC_PATH"); },
         "An key with id CURRENT_TOPIC_PATH does not exist."},
        {[&] {
             federal.getTaxForm(kTaxpayer, 1)
                 .getClientProperties()
                 ->getMVInt8Property("formprop_import_source");
         },
         "An key with id formprop_import_source does not exist."},
        {[&] { federal.getOrCreateForm(kW2Copies, 4); }, "An key with id 52.4 does not exist."},
        {[&] { store.createTaxReturn(kFederalReturn); }, "An key with id 1 already exists."},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no exception for: " << c.text;
        } catch (const Exceptions::MavletException& e) {
            EXPECT_EQ(e.getErrorText(), c.text);
        }
    }
}

TEST_F(HandlesTest, FormCopiesAreNumberedFromOneUpToTheMaximum) {
    TaxReturnHandle& federal = store.getTaxReturn(kFederalReturn);
    TaxFormHandle third = federal.getOrCreateForm(kW2Copies, 3);
    EXPECT_EQ(third.getCopy(), 3);
    EXPECT_EQ(federal.getFormCount(kW2Copies), 3);
    EXPECT_TRUE(federal.formExists(kW2Copies, 2));
    EXPECT_FALSE(federal.formExists(kW2Copies, 4));
    EXPECT_EQ(third.getCopyTitle(), "W-2 - Copy 3"); // the worksheet's "-" is dropped
    EXPECT_EQ(federal.getTaxForm(kTaxpayer, 1).getCopyTitle(), "Taxpayer Information");

    std::string copies;
    for (TaxFormHandleIter it = federal.getFormCopies(kW2Copies); !it.atEOL(); it.next())
        copies += std::to_string(it.getTaxFormHandle().getCopy());
    EXPECT_EQ(copies, "123");

    TaxFormHandleIter all = federal.getTaxForms();
    TaxFormHandleIter again = all; // a copy walks on its own
    all.next();
    EXPECT_EQ(again.getTaxFormHandle().getID().getImmutableID(), 92);
    EXPECT_EQ(all.getTaxFormHandle().getID().getImmutableID(), 52);
    EXPECT_EQ(all.size(), 4u);
    for (int i = 0; i < 5; ++i)
        all.next();
    try {
        all.getTaxFormHandle();
        FAIL();
    } catch (const Exceptions::MavletException& e) {
        EXPECT_EQ(e.getErrorText(), "Attempt to read past the end of the iterator.");
        EXPECT_EQ(e.getClassName(), "TaxFormHandleIter");
        EXPECT_EQ(e.getMethodName(), "getTaxFormHandle");
    }
}

TEST_F(HandlesTest, FieldsDescribeThemselves) {
    TaxReturnHandle& federal = store.getTaxReturn(kFederalReturn);
    const TaxFormHandle form = federal.getTaxForm(kTaxpayer, 1);

    const FormFieldHandle ssn = form.getFormField(7);
    EXPECT_TRUE(ssn.isText());
    EXPECT_FALSE(ssn.isBoolean());
    EXPECT_EQ(ssn.getDisplayLength(), 11);
    EXPECT_EQ(ssn.getTabOrder(), 2);
    EXPECT_EQ(ssn.getLineNumber(), "2");
    EXPECT_EQ(ssn.getDisplayName(), "Your social security number");
    EXPECT_EQ(ssn.getTaxFormId(), kTaxpayer);
    auto* validator = dynamic_cast<Validation::RegularExpressionValidator*>(ssn.getValidator());
    ASSERT_NE(validator, nullptr);
    EXPECT_EQ(validator->getEditCode(), 11);

    const FormFieldHandle box = form.getFormField(31);
    EXPECT_TRUE(box.isBoolean());
    EXPECT_FALSE(box.isText());
    federal.setFieldValueBool(kTaxpayer, 1, 31, true);
    EXPECT_EQ(*box.getData(true), "X");
    EXPECT_TRUE(federal.getFieldBool(kTaxpayer, 1, 31));

    const FormFieldHandle dependents = form.getFormField(35);
    EXPECT_TRUE(dependents.getFormatter()->isWide(*dependents.getData(true)));
    federal.setFieldValue(kTaxpayer, 35, 1, 1234567L, false);
    EXPECT_EQ(*dependents.getData(true), "1234567");
    EXPECT_EQ(*dependents.getData(false), "1,234,567");
    EXPECT_EQ(federal.getFieldAsString(kTaxpayer, 1, 35), "1,234,567");
    EXPECT_EQ(federal.getFieldValue(kTaxpayer, 1, 35), 1234567);

    EXPECT_TRUE(form.getFormField(100).isCalculated());
    EXPECT_TRUE(form.getFormField(1007).isNoEntry());
    EXPECT_TRUE(form.getFormField(541).isItemizable());
    EXPECT_TRUE(form.isDataEntered());

    const FormFieldHandle status = form.getFormField(30);
    EXPECT_TRUE(status.isRestrictedList());
    EXPECT_FALSE(status.isUnrestrictedList());
    Properties::DisplayValuePairs pairs;
    federal.getFieldDisplayValuePairs(status, pairs);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs.getDisplay(0), "Single");
    EXPECT_EQ(pairs.getValue(1), "2");
    EXPECT_THROW(pairs.getValue(2), std::out_of_range);

    std::string order;
    for (FormFieldHandleIter it = form.getFields(); !it.atEOL(); it.next())
        order += std::to_string(it.getFormFieldHandle().getID().getImmutableID()) + " ";
    EXPECT_EQ(order, "1 7 31 30 35 541 100 1007 ");
}

TEST_F(HandlesTest, PropertiesAreKeptPerReturnAndPerFormCopy) {
    TaxReturnHandle& federal = store.getTaxReturn(kFederalReturn);
    const TaxFormHandle w2 = federal.getOrCreateForm(kW2Copies, 1);
    SessionPropertiesPtr properties = w2.getClientProperties();
    EXPECT_FALSE(properties->propertyExists("formprop_import_source"));
    properties->setMVInt8Property("formprop_import_source", 3);
    properties->setStringProperty("formprop_import_source_tbl", "0120");
    EXPECT_EQ(w2.getClientProperties()->getMVInt8Property("formprop_import_source"), 3);
    EXPECT_EQ(w2.getClientProperties()->getStringProperty("formprop_import_source"), "3");
    EXPECT_EQ(w2.getClientProperties()->getStringProperty("formprop_import_source_tbl"), "0120");
    EXPECT_FALSE(
        federal.getTaxForm(kTaxpayer, 1).getClientProperties()->propertyExists("formprop_import_source"));

    federal.setMVInt16Property("ui_prop_last_active_tab", 5502);
    federal.setMVInt8Property("ui_prop_form_copy", 2);
    federal.setStringProperty("ui_prop_interview_instance", "12");
    EXPECT_EQ(federal.getMVInt16Property("ui_prop_last_active_tab"), 5502);
    EXPECT_EQ(federal.getMVInt8Property("ui_prop_form_copy"), 2);
    EXPECT_EQ(federal.getMVInt16Property("ui_prop_interview_instance"), 12);
    EXPECT_TRUE(federal.propertyExists("ui_prop_form_copy"));
}

TEST_F(HandlesTest, PropertyWritesCanBeDeclaredSavedApartFromData) {
    TaxDataStoreHandle fresh(TaxDataStorePtr(new TaxDataStore(datatiertest::sampleCatalog())));
    EXPECT_FALSE(fresh.isSaveNeeded());
    fresh.createTaxReturn(kFederalReturn);
    EXPECT_TRUE(fresh.isSaveNeeded());

    TaxDataStoreHandle other(TaxDataStorePtr(new TaxDataStore(datatiertest::sampleCatalog())));
    TaxReturnHandle federal = other.createTaxReturn(kFederalReturn);
    federal.getTaxDataStoreHandle().getBody()->getState()->dataChanged = false; // as after a save
    federal.setStringProperty("ui_memo", "Ask about the car.");
    EXPECT_TRUE(other.isSaveNeeded());
    federal.setPropertyIsChanged(false);
    EXPECT_FALSE(other.isSaveNeeded());
    federal.setFieldValue(kTaxpayer, 1, 1, "Pat", false);
    EXPECT_TRUE(other.isSaveNeeded());
    EXPECT_TRUE(other.isCalcNeeded());
}

// Looking at a return changes nothing to save: where the windows stand, a
// property written again with the value it holds, a blank copy made to show
// a form. What the person keeps in the return does.
TEST_F(HandlesTest, OnlyWhatThePersonKeepsInTheReturnMakesItNeedASave) {
    struct Write {
        const char* what;
        std::function<void(TaxReturnHandle&)> write;
        bool needsSave;
    };
    const Write writes[] = {
        {"the tab", [](TaxReturnHandle& r) { r.setMVInt16Property("ui_prop_last_active_tab", 5504); }, false},
        {"the form beside the page",
         [](TaxReturnHandle& r) { r.setMVInt8Property("ui_prop_show_hide_interview_form", 0); }, false},
        {"the error check's start",
         [](TaxReturnHandle& r) { r.setMVInt8Property("ui_prop_error_check_invoked", 1); }, false},
        {"the forms list's filter",
         [](TaxReturnHandle& r) { r.setMVInt8Property("ui_prop_forms_with_data", 1); }, false},
        {"the memo as it was", [](TaxReturnHandle& r) { r.setStringProperty("ui_memo", "kept"); }, false},
        {"a blank copy to show", [](TaxReturnHandle& r) { r.getOrCreateForm(kW2Copies, 2); }, false},
        {"a new memo", [](TaxReturnHandle& r) { r.setStringProperty("ui_memo", "new"); }, true},
        {"the review's question",
         [](TaxReturnHandle& r) { r.setStringProperty("ui_review_question_one", "Is this right?"); }, true},
        {"an entry", [](TaxReturnHandle& r) { r.setFieldValue(kTaxpayer, 1, 1, "Pat", false); }, true},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.what);
        TaxDataStoreHandle store(TaxDataStorePtr(new TaxDataStore(datatiertest::sampleCatalog())));
        TaxReturnHandle federal = store.createTaxReturn(kFederalReturn);
        federal.setStringProperty("ui_memo", "kept");
        store.getBody()->getState()->dataChanged = false; // as after a save
        federal.setPropertyIsChanged(false);
        w.write(federal);
        EXPECT_EQ(store.isSaveNeeded(), w.needsSave);
    }
}

TEST_F(HandlesTest, AnInterviewFieldMapsToTheSameFieldOfItsInstancesCopy) {
    const TaxReturnHandle& federal = store.getTaxReturn(kFederalReturn);
    struct Case {
        int copyIn;
        int presetCopy;
        int copyOut;
    } cases[] = {{1, 0, 1}, {3, 1, 3}, {0, 2, 2}, {-1, 1, 1}};
    for (const Case& c : cases) {
        int copy = c.presetCopy;
        Primitives::MVImmutableIdentifier field;
        federal.mapFormField(kW2Copies, c.copyIn, 10, copy, field);
        EXPECT_EQ(copy, c.copyOut) << "copy " << c.copyIn;
        EXPECT_EQ(field.getImmutableID(), 10);
    }
    int copy = 0;
    Primitives::MVImmutableIdentifier field;
    EXPECT_THROW(TaxReturnHandle().mapFormField(kW2Copies, 1, 10, copy, field), Exceptions::MavletException);
}

TEST(DescHandles, DescribeFormsAndTheirFields) {
    const FormCatalogPtr catalog = datatiertest::sampleCatalog();
    const TaxFormDescHandle w2(catalog->getFormDesc(52));
    EXPECT_EQ(w2.getID(), kW2Copies);
    EXPECT_EQ(w2.getMenuName(), "-W-2");
    EXPECT_EQ(w2.getTitle(), "Wage and Tax Statement");
    EXPECT_EQ(w2.getMaxCopies(), 3);
    const FormFieldDescHandle wages = w2.getFieldDesc(10);
    EXPECT_EQ(wages.getFormID(), kW2Copies);
    EXPECT_EQ(wages.getTaxReturnType(), kFederalReturn);
    EXPECT_EQ(wages.getLineNumber(), "1");
    FormFieldDescHandleIter fields = w2.getFieldDescriptors();
    EXPECT_EQ(fields.getFormFieldDescriptorHandle().getID().getImmutableID(), 10);
    fields.next();
    EXPECT_TRUE(fields.atEOL());
    EXPECT_THROW(w2.getFieldDesc(11), Exceptions::MavletException);
}

} // namespace
} // namespace handlestest
