#include "uibridge/RetailSessionManagerImp.h"

namespace UIBridgeMgmt {

namespace {

constexpr char TaxYear[] = "2006";

} // namespace

RetailSessionManagerImp::RetailSessionManagerImp()
    : m_mainWindow(std::string("Mavlet ") + TaxYear), m_formsCentral(std::string("Forms Central ") + TaxYear),
      m_helpCentral(std::string("Help Central ") + TaxYear), m_report(std::string("Mavlet Report") + TaxYear),
      m_topicNavigator("Take me to ..."), m_errorCheck(std::string("Error Check ") + TaxYear),
      m_taxSummary("Tax Summary"), m_popupExplanation(std::string(" Mavlet ") + TaxYear + " - ") {}

} // namespace UIBridgeMgmt
