#pragma once

#include <cstddef>
#include <string>

namespace IOMgmt {
class FileNamePtr;
}
namespace InternetMgmt {
class InternetConnection;
}

namespace WizardMgmt {

// The largest partner logo taken: a logo is a small picture beside the
// sign-on form, and what comes from the network is read into memory whole
// before it is looked at.
constexpr std::size_t MaxPartnerLogoBytes = 1 << 20;

// Fetches a partner's logo from the address the partner list gives into
// the file. Only a whole answer of status 200, no longer than the limit,
// that the bitmap reader takes for a bitmap file is written, in place of
// the logo there was; anything else leaves the file as it was and answers
// false.
bool fetchPartnerLogo(InternetMgmt::InternetConnection& connection, const std::string& url,
                      const IOMgmt::FileNamePtr& target, std::size_t maxBytes = MaxPartnerLogoBytes);

} // namespace WizardMgmt
