#include "import/writer/FormClientProperties.h"

namespace WizardMgmt {

const std::string formprop_import_source = "formprop_import_source";
const std::string formprop_import_source_tbl = "formprop_import_source_tbl";
const std::string formprop_import_filename = "formprop_import_filename";

} // namespace WizardMgmt
