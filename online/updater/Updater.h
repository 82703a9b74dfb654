#pragma once

// The program updater: where the updates of each installed return type live
// on the update server, how each is named to the separate update program,
// and the texts of update failures. One updater serves one update run.

#include "datatier/model/TaxReturnHandle.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace DataMgmt {
class TaxReturnDescHandle;
}
namespace IOMgmt {
class FileNamePtr;
}

namespace UIBridgeMgmt {

class Updater {
public:
    explicit Updater(DataMgmt::TaxReturnHandle taxReturn);
    virtual ~Updater();
    Updater(const Updater&) = delete;
    Updater& operator=(const Updater&) = delete;

    // Hands the update over to the update program.
    virtual bool run() = 0;

    // The update server's base address, beginning with the scheme and "://".
    virtual std::string getUpdateServerURL(const std::string& scheme);
    // The version file of a return type, relative to the update server.
    virtual std::string getVersionFileURL(const DataMgmt::TaxReturnDescHandle& returnType);
    // "ver.txt"; for the federal return preceded by the edition letter.
    virtual std::string getVersionFileName(const DataMgmt::TaxReturnDescHandle& returnType);
    // "/updates/2006/win/<abbreviation>/[<installed version>/]".
    virtual std::string getUpdateFolderURL(const DataMgmt::TaxReturnDescHandle& returnType);
    // Local files of an update of the return type (its installed version's).
    virtual IOMgmt::FileNamePtr getLocalUpdateFileA(const DataMgmt::TaxReturnDescHandle& returnType);
    virtual IOMgmt::FileNamePtr getLocalUpdateFileB(const DataMgmt::TaxReturnDescHandle& returnType);
    virtual IOMgmt::FileNamePtr getLocalUpdateFileC(const DataMgmt::TaxReturnDescHandle& returnType);
    // The federal return's is the program version; another return type's is
    // the data tier's, or "" when it has none.
    virtual std::string getInstalledVersion(const DataMgmt::TaxReturnDescHandle& returnType);
    // The tables keep the first entry stored under a name; the item list
    // keeps every name added, in order.
    virtual void addUpdateItem(const std::string& name, int number);
    virtual void setItemValue(const std::string& name, int number);
    virtual void setItemText(const std::string& name, const std::string& text);
    // The message for an update failure of kind 1 to 8 about the return
    // type; "" for any other kind.
    virtual std::string getErrorText(int kind, const DataMgmt::TaxReturnDescHandle& returnType);

    const std::map<std::string, std::int16_t>& getItemTable() const { return m_items; }
    const std::vector<std::string>& getItemList() const { return m_itemList; }
    const std::map<std::string, std::int16_t>& getValueTable() const { return m_values; }
    const std::map<std::string, std::string>& getTextTable() const { return m_texts; }

    // The tax year of this program, part of every update folder.
    static constexpr const char kTaxYear[] = "2006";
    static constexpr const char kVersionFileName[] = "ver.txt";

protected:
    static bool isFederal(const DataMgmt::TaxReturnDescHandle& returnType);

private:
    IOMgmt::FileNamePtr localUpdateFile(const DataMgmt::TaxReturnDescHandle& returnType, char which);

    DataMgmt::TaxReturnHandle m_taxReturn;
    std::map<std::string, std::int16_t> m_items;
    std::vector<std::string> m_itemList;
    std::map<std::string, std::int16_t> m_values;
    std::map<std::string, std::string> m_texts;
};

// The folder of a return type's updates on the update server:
// "/updates/<year>/win/<abbreviation>/[<installed version>/]".
std::string updateFolderPath(const std::string& year, bool windows, const std::string& abbreviation,
                             const std::string& installedVersion);

// The message for an update failure of kind 1 to 8 about the return type
// named (the federal return is "Federal"); "" for any other kind.
std::string updateErrorText(int kind, const std::string& name);

} // namespace UIBridgeMgmt
