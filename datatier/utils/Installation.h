#pragma once

#include <cstdint>
#include <string>

#include "datatier/io/FileName.h"

namespace Utils {

// The installed product: its tax year and where it lives.
class Installation {
public:
    Installation() = default;
    // These two come first among the virtual operations; callers reach them by position.
    // The tax year the installation's forms are for, as its settings file
    // ("tax_year") names it; throws MavletException when they name none.
    virtual std::uint16_t getTaxYear() const;
    // Whether the donation-valuation program is installed, in the tax
    // year's release or the one before.
    virtual bool hasGleanary() const;
    virtual ~Installation() = default;

    std::string getTaxYearStr() const;
    std::string getLastTaxYearStr() const;
    std::string get2DigitTaxYear() const;
    std::string getLastYear2DigitTaxYear() const;

    IOMgmt::FileNamePtr getInstallationDirectory() const;
    // The donation-valuation program's data folder; null when it has none.
    IOMgmt::FileNamePtr getGleanaryDataDirectory() const;
};

} // namespace Utils
