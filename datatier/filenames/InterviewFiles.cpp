// The files of the installation's interview: its topic file and its pages.

#include "datatier/base/MavletException.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/WinPath.h"

namespace FileNameMgmt {

IOMgmt::FileNamePtr FileNameDictionary::getInterviewFile(const std::string& name) const {
    if (!IOMgmt::WinPath::isValidComponent(name))
        throw Exceptions::MavletException("The file name \"" + name + "\" is not allowed.",
                                          "FileNameDictionary", "getInterviewFile");
    return inInstallation("interview", name);
}

} // namespace FileNameMgmt
