#pragma once

// The page's list of return files ("filelist"): the files of the first
// folder that holds any, newest first, each labelled with the date of its
// last change; the folder and the chosen file are remembered in a program
// setting so that the list opens there again.

#include "datatier/io/FileName.h"
#include "html/HtmlHandles.h"

#include <string>
#include <vector>

namespace HTMLMgmt {

class MVMultiFileSelect {
public:
    explicit MVMultiFileSelect(const HtmlElementPtr& select);
    virtual ~MVMultiFileSelect();

    // pattern is appended to each folder ("\" then patterns joined by "|");
    // the first of emptyTexts is shown when no folder holds a file.
    void buildOptions(const std::vector<std::string>& folders, const std::vector<std::string>& emptyTexts,
                      const std::string& pattern, const std::string& propertyKey, bool selectFirst);
    // The file of the selected option, or empty.
    IOMgmt::FileNamePtr getSelectedFile();
    // Remembers the selected file with its full path in the setting.
    void saveSelectedFile();

    const std::string& getFolder() const { return m_folder; }

private:
    // The names in display order, each with its date of change.
    std::vector<std::string> makeLabels(const std::vector<std::string>& names,
                                        const std::string& folder) const;

    HtmlElementPtr m_select;
    std::string m_folder;
    std::string m_propertyKey;
};

SMARTPOINTERS_DECLARE_PTR(MVMultiFileSelectPtr, MVMultiFileSelect);

} // namespace HTMLMgmt
