#pragma once

#include <string>

#include "core/mvc/MvcObserver.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "toolkit/mvc/MvcPresentationModel.h"

namespace UIMgmt {

class HelpCentralNavViewport;

// The model of Help Central: turns help contexts ("topic:Mavlet",
// "formfield:12,34", ...) into addresses of the installed help pages, runs
// the window's outside commands and writes the two scripts the help pages
// read (the environment script and the marked section of the path script).
class HelpCentralPresentModel : public MvcMgmt::MvcPresentationModel, public MvcMgmt::MvcObserver {
public:
    explicit HelpCentralPresentModel(const DataMgmt::TaxDataStoreHandle& dataStore);
    ~HelpCentralPresentModel() override;

    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override {}

    // The toolbar's commands, acting on the window's viewport (nothing
    // without one).
    void showContents();
    void goBack();
    void goForward();
    void printTopic();
    void setNavViewport(HelpCentralNavViewport* viewport) { m_navViewport = viewport; }
    HelpCentralNavViewport* getNavViewport() const { return m_navViewport; }

    // Opens an address outside Help Central.
    virtual void showURL(const std::string& address);
    void openRapidFind(bool flag);
    // Shows an address in the pop-up explanation window.
    void openPopup(const std::string& address);

    void setTaxReturn(const DataMgmt::TaxReturnHandle& taxReturn) { m_currentReturn = taxReturn; }
    const DataMgmt::TaxReturnHandle& getTaxReturn() const { return m_currentReturn; }
    const DataMgmt::TaxDataStoreHandle& getDataStore() const { return m_dataStore; }

    // The address of the help page for a context: the start page, the
    // edition, ",DEBUG" when asked for, then the help link found for the
    // context ("cshurl:" + link) or else the context itself.
    std::string buildHelpURL(const std::string& context) const;
    // The help-link map key of a context; "" when the context names none.
    static std::string contextToHelpKey(const std::string& context);
    // The link of a key; with trimOnMiss the key is shortened at its last
    // "#" until one is found. Falls back to the link of "FED".
    std::string lookupHelpLink(const std::string& key, bool trimOnMiss) const;

    // The page an address of buildHelpURL shows, as the start page's script
    // picks it from what follows the edition: "cshurl:" and "url:" name a
    // page by its path from the start page's folder (the help edition's
    // folder, "../mm/", is the installation's help folder), "faq:" a page
    // written for a help link, "rapidfind:" a search result's link; a help
    // link itself ("mv:..." or a path "../...") is followed as a help-links
    // pane does. The address itself (the start page) when none of these
    // names a page that is there.
    std::string resolveHelpAddress(const std::string& address) const;

    // Rewrites the section between "MV_JS(Start)" and "MV_JS(End)" of the
    // installed help path script with the video and bitmap paths; lines
    // outside it are kept. True when the file was rewritten.
    bool updateHelpScript(char delimiter);
    // Writes the help environment script; true when it was written.
    bool writeHelpEnvironment();

    // The word after "#edition=" that the installed help pages recognise.
    static constexpr const char* kEditionWord = "mavlet";

private:
    std::string pageOfTail(const std::string& tail) const;
    std::string pageOfLink(const std::string& link) const;
    std::string pageOfPath(const std::string& path) const;
    std::string writtenPage(const std::string& shortKey) const;

    DataMgmt::TaxDataStoreHandle m_dataStore;
    DataMgmt::TaxReturnHandle m_federalReturn;
    DataMgmt::TaxReturnHandle m_currentReturn;
    HelpCentralNavViewport* m_navViewport = nullptr;
};

} // namespace UIMgmt
