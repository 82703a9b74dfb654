#include "printing/KVDMgr.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <utility>

#include "datatier/callbacks/UserInterface.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "datatier/io/SafeFiles.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "datatier/printing/FormPrinting.h"
#include "datatier/printing/KVDRender.h"

namespace KVDMgmt {

namespace {

using PageVisitor = std::function<void(int pageNumber, const DataPrintMgmt::FormPagePrintingDesc& page)>;

// Walks the pages for filing of the return: each copy the return files of
// every form to file, in list and copy order, and its pages that print and
// hold data. Answers the number of pages visited; visit (when given) sees each with its
// number, counted from 1 across the whole return.
int walkPages(const DataMgmt::TaxReturnHandle& taxReturn, const PageVisitor& visit) {
    int pageCount = 0;
    for (auto forms = DataPrintMgmt::getFormsToPrint(taxReturn, true, DataPrintMgmt::kFormsToFile);
         !forms.atEOL(); forms.next()) {
        for (auto copies = taxReturn.getFormCopies(forms.getTaxFormDescriptorHandle().getID());
             !copies.atEOL(); copies.next()) {
            const DataMgmt::TaxFormHandle& copy = copies.getTaxFormHandle();
            if (!DataPrintMgmt::isFiled(copy))
                continue;
            int page = 0;
            for (auto pages = DataPrintMgmt::getPagePrintingDescriptors(copy); !pages.atEOL(); pages.next()) {
                ++page;
                if (!(DataPrintMgmt::pageShouldPrint(copy, page) && copy.isDataEntered()))
                    continue;
                ++pageCount;
                if (visit)
                    visit(pageCount, *pages.getFormPagePrintingDesc());
            }
        }
    }
    return pageCount;
}

// The store's name without folder and extension: the text after the last
// "\", cut at its last "." (a "." in a folder name is no extension).
std::string baseName(const std::string& displayName) {
    const std::size_t slash = displayName.rfind('\\');
    std::string name = slash == std::string::npos ? displayName : displayName.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

std::string defaultPath(const DataMgmt::TaxDataStoreHandle& store) {
    const IOMgmt::FileNamePtr folder =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getReturnFolder();
    return folder->getDisplayName(-1) + "\\" + baseName(store.getDisplayName(-1)) + ".kvd";
}

} // namespace

KVDMgr* KVDMgr::getInstance() {
    static KVDMgr* const instance = new KVDMgr();
    return instance;
}

bool KVDMgr::writeFile(DataMgmt::TaxDataStoreHandle& store, std::string userGuid, std::string passwordGuid,
                       std::string path) {
    const int pathFlag = path.empty() ? 0 : 1;
    const DataMgmt::TaxReturnHandle& federal = store.getTaxReturn(DataMgmt::kFederalReturn);

    const int pageCount = walkPages(federal, nullptr);
    if (pageCount == 0)
        return false;
    if (path.empty())
        path = defaultPath(store);

    // A unique, owner-only file beside the target (it holds the return's
    // data), moved over it only when complete.
    IOMgmt::SafeFiles::ReplacingFile kvd(path);
    std::FILE* const file = kvd.stream();
    if (file == nullptr)
        return false;
    KVD_WriteHeader(pathFlag, file, pageCount, "shortName", "longName", userGuid.c_str(),
                    passwordGuid.c_str());
    walkPages(federal, [&](int pageNumber, const DataPrintMgmt::FormPagePrintingDesc& page) {
        KVD_Render_InitFieldNum(0);
        const std::string pageFile = page.getHDLFileName()->getDisplayName(-1);
        KVD_ZMDL_Render(pathFlag, file, pageNumber, pageFile.c_str(), page.getHDLName().c_str());
        for (auto fields = page.getFieldPrintingDescriptors(); !fields.atEOL(); fields.next()) {
            const DataPrintMgmt::FieldPrintingDesc& field = *fields.getFieldPrintingDesc();
            KVD_Render_ValueString(pathFlag, file, field.getXCoord(), field.getYCoord(),
                                   field.getAttributes(), static_cast<std::int32_t>(field.getID2()),
                                   field.getID3(), field.getValueString().c_str());
        }
    });
    KVD_WriteEnd(pathFlag, file);
    if (!kvd.commit())
        return false;

    if (UIBridgeMgmt::UserInterface* userInterface =
            DataMgmt::TaxDataMgrHandle::getInstance().getUserInterface()) {
        unsigned char answer = 0;
        userInterface->displayMessage("KVD file was written to: \n" + path, 0, 0, answer, 0, "");
    }
    return true;
}

} // namespace KVDMgmt
