// What interview pages ask the data manager about the interview: the page
// buttons available now and the list of last year's return files.

#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/topics/TopicHandleIter.h"

namespace DataMgmt {

bool TaxDataMgrHandle::isPageButtonEnabled(const TaxDataStoreHandle&,
                                           const Primitives::MVImmutableIdentifier&) const {
    // The installed interview offers every page button on the pages that show it.
    return true;
}

TopicMgmt::TopicHandleIter
TaxDataMgrHandle::getTopicInstances(const TaxDataStoreHandle&,
                                    const Primitives::MVImmutableTopicIdentifier&) const {
    // The installed interview has no topic of several instances yet.
    return TopicMgmt::TopicHandleIter();
}

void TaxDataMgrHandle::getFileListSettings(const TaxDataStoreHandle&, bool& selectFirst, std::string& pattern,
                                           std::string& propertyKey, std::vector<std::string>& folders,
                                           std::vector<std::string>& emptyTexts) const {
    selectFirst = false;
    pattern = "\\*.m05|*.tax2005";
    propertyKey = "ui_prop_lly_file";
    folders.clear();
    // Last year's returns are looked for where this program keeps its returns.
    const IOMgmt::FileNamePtr returns =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getReturnFolder();
    if (!returns.isNull())
        folders.push_back(returns->getDisplayName(-1));
    emptyTexts = {"No returns found."};
}

} // namespace DataMgmt
