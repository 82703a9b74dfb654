/*
 * Runs one table of address texts through resolveAddress and compares the kind, the normalised
 * location and the Windows path of each result. Rows with an empty base hold text that is complete
 * by itself; the others pass a base address along. Only rows of kind File expect a Windows path.
 */
#include "platform/browser/Addresses.h"
#include "platform/browser/Strings.h"
#include "platform/testdriver/Session.h"

#include <gtest/gtest.h>

namespace {

using browser::Address;

TEST(AddressesTest, ResolveAsTheBrowserDoes) {
    testdriver::Session session;
    // For ../us/faq/x.htm the file name a.htm is dropped from this base, the two dots remove test,
    // and the rest is appended: C:/Install/pages/us/faq/x.htm.
    const std::u16string page = u"file:///C:/Install/pages/test/a.htm";
    struct Case {
        const char16_t* text;
        const char16_t* base;
        Address::Kind kind;
        const char16_t* location;
        // Percent escapes are decoded here and the query and fragment are left out, so x%20y.htm
        // gives "x y.htm" and b.htm?x=1 gives b.htm. It is empty for the kinds Blank and Other.
        const char* windowsPath;
    };
    const Case cases[] = {
        {u"C:\\Install\\pages\\test\\a.htm", u"", Address::Kind::File, u"file:///C:/Install/pages/test/a.htm",
         "C:\\Install\\pages\\test\\a.htm"},
        {u"c:/Install/x y.htm#edition=1", u"", Address::Kind::File, u"file:///C:/Install/x%20y.htm#edition=1",
         "C:\\Install\\x y.htm"},
        {u"file:///C:/Install/x%20y.htm", u"", Address::Kind::File, u"file:///C:/Install/x%20y.htm",
         "C:\\Install\\x y.htm"},
        {u"FILE://C:\\Install\\b.htm?x=1", u"", Address::Kind::File, u"file:///C:/Install/b.htm?x=1",
         "C:\\Install\\b.htm"},
        {u"../us/faq/x.htm", page.c_str(), Address::Kind::File, u"file:///C:/Install/pages/us/faq/x.htm",
         "C:\\Install\\pages\\us\\faq\\x.htm"},
        // ".." stops at the root of the drive.
        {u"../../../../../../etc/passwd", page.c_str(), Address::Kind::File, u"file:///C:/etc/passwd",
         "C:\\etc\\passwd"},
        {u"#part", page.c_str(), Address::Kind::File, u"file:///C:/Install/pages/test/a.htm#part",
         "C:\\Install\\pages\\test\\a.htm"},
        {u"/root.htm", page.c_str(), Address::Kind::File, u"file:///C:/root.htm", "C:\\root.htm"},
        {u" about:blank ", u"", Address::Kind::Blank, u"about:blank", ""},
        {u"MV:VIDEO=w2intro", page.c_str(), Address::Kind::Other, u"MV:VIDEO=w2intro", ""},
        {u"c.htm", u"http://www.example.com/a/b.htm", Address::Kind::Other, u"http://www.example.com/a/c.htm",
         ""},
        {u"file://server/share/x.htm", u"", Address::Kind::Other, u"file://server/share/x.htm", ""},
        {u"javascript:go()", page.c_str(), Address::Kind::Other, u"javascript:go()", ""},
    };
    for (const Case& c : cases) {
        const Address address = browser::resolveAddress(c.text, c.base);
        // The source text serves as the failure message, since the rows share these three checks.
        EXPECT_EQ(address.kind, c.kind) << browser::narrowBytes(c.text);
        EXPECT_EQ(address.location, c.location) << browser::narrowBytes(c.text);
        EXPECT_EQ(address.windowsPath, c.windowsPath) << browser::narrowBytes(c.text);
    }
}

} // namespace
