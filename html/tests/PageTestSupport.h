#pragma once

// Pages given as HTML text, loaded in a browser control that the test hosts,
// and a small return built from a catalog text, for the tests of what the
// program binds into pages.

#include "datatier/model/DataBodies.h"
#include "datatier/model/FormCatalog.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "html/HTMLMgmtTempStorage.h"
#include "html/win/WinHtmlWrap.h"
#include "platform/testdriver/BrowserDriver.h"
#include "platform/testdriver/Session.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace htmltest {

class PageTest : public ::testing::Test {
protected:
    ~PageTest() override { DataMgmt::TaxDataMgr::freeInstance(); }

    // Shows the body text as a page and answers its document.
    HTMLMgmt::HtmlDocumentPtr load(const std::string& body) {
        IHTMLDocument2* shown = browser.loadHtml("<html><body>" + body + "</body></html>");
        if (shown == nullptr)
            return HTMLMgmt::HtmlDocumentPtr();
        shown->AddRef();
        document = InternetExplorerIntegration::wrapDocument(shown);
        return document;
    }

    // The element of the shown page with the id (or name).
    HTMLMgmt::HtmlElementPtr element(const std::string& id) {
        browser::ComRef<IHTMLElement> found = browser.element(id);
        EXPECT_TRUE(found) << "no element " << id;
        if (!found)
            return HTMLMgmt::HtmlElementPtr();
        IHTMLElement* raw = found.get();
        raw->AddRef();
        return InternetExplorerIntegration::wrapEventElement(raw);
    }

    std::string attribute(const std::string& id, const std::string& name) {
        return browser.attribute(id, name);
    }
    std::string innerText(const std::string& id) {
        browser::ComRef<IHTMLElement> found = browser.element(id);
        return found ? testdriver::PageDriver::innerText(found.get()) : "";
    }

    testdriver::Session session;
    HTMLMgmt::HTMLMgmtTempStorage storage;
    testdriver::BrowserDriver browser;
    HTMLMgmt::HtmlDocumentPtr document;
};

// A page test with a federal return of the catalog text.
class ReturnPageTest : public PageTest {
protected:
    explicit ReturnPageTest(const std::string& catalogText) {
        std::istringstream text(catalogText);
        store = DataMgmt::TaxDataStoreHandle(
            DataMgmt::TaxDataStorePtr(new DataMgmt::TaxDataStore(DataMgmt::FormCatalog::read(text, "test"))));
        federal = store.createTaxReturn(1);
    }

    DataMgmt::FormFieldHandle field(int form, int copy, int id) {
        return federal.getOrCreateForm(Primitives::MVImmutableFormIdentifier(form, false), copy)
            .getFormField(id);
    }
    void setValue(int form, int copy, int id, const std::string& value) {
        federal.setFieldValue(Primitives::MVImmutableFormIdentifier(form, false), id, copy, value, false);
    }

    DataMgmt::TaxDataStoreHandle store;
    DataMgmt::TaxReturnHandle federal;
};

} // namespace htmltest
