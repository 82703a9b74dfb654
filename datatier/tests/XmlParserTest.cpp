#include <gtest/gtest.h>

#include <string>

#include "DataTierTest.h"
#include "datatier/base/MavletException.h"
#include "datatier/persistence/XMLParser.h"
#include "datatier/persistence/XmlTextReader.h"
#include "platform/testdriver/FileSystem.h"

namespace {

using PersistanceMgmt::XMLParser;
using PersistanceMgmt::XmlTextReader;

IOMgmt::FileNamePtr fileName(const std::string& path) {
    return IOMgmt::FileNamePtr(new IOMgmt::FileName(path));
}

TEST(XmlParserEscapeTest, EscapesTextButKeepsEntitiesAlreadyWritten) {
    struct Case {
        const char* text;
        const char* written;
    } cases[] = {
        {"Smith & Sons", "Smith &amp; Sons"},
        {"a<b>c", "a&lt;b&gt;c"},
        {"\"quoted\" 'single'", "&quot;quoted&quot; &apos;single&apos;"},
        {"Tom &amp; Jerry", "Tom &amp; Jerry"},           // already escaped: kept
        {"&lt;&gt;&quot;&apos;", "&lt;&gt;&quot;&apos;"}, // the five entities kept
        {"&#169; &#xA9;", "&#169; &#xA9;"},               // character references kept
        {"&#0; &#xD800;", "&amp;#0; &amp;#xD800;"},       // references XML refuses are escaped
        {"&amp", "&amp;amp"},                             // no ";": not an entity
        {"&nbsp;", "&amp;nbsp;"},                         // not one of the five
        {"&#;", "&amp;#;"},
        {"line\r\nnext\ttab", "line&#13;\nnext\ttab"},
        {"bell\x07 and \x01macro", "bell and macro"}, // characters XML cannot hold are left out
        {"caf\xE9 \x81", "caf\xE9 &#129;"},           // Windows-1252 as it is; undefined bytes as references
    };
    for (const Case& c : cases)
        EXPECT_EQ(XMLParser::escape(c.text), c.written) << c.text;
}

TEST(XmlParserExtractTest, FindsTheOccurrenceOfAnElementByName) {
    const std::string response = "<RESPONSE><ICE_PARTNER><ID>7</ID><NAME>A &amp; B</NAME></ICE_PARTNER>"
                                 "<ICE_PARTNERS/><ICE_PARTNER id=\"x>y\"><ID>9</ID><NAME/></ICE_PARTNER>"
                                 "<BOX><BOX>inner</BOX> outer</BOX><ODD></RESPONSE>";
    struct Case {
        const char* name;
        int occurrence;
        bool found;
        const char* content;
    } cases[] = {
        {"ICE_PARTNER", 1, true, "<ID>7</ID><NAME>A &amp; B</NAME>"},
        {"ICE_PARTNER", 2, true, "<ID>9</ID><NAME/>"}, // "ICE_PARTNERS" is another name
        {"ICE_PARTNER", 3, false, ""},
        {"NAME", 1, true, "A &amp; B"}, // raw: entities as written
        {"NAME", 2, true, ""},          // an empty element
        {"BOX", 1, true, "<BOX>inner</BOX> outer"},
        {"BOX", 2, true, "inner"},
        {"ODD", 1, false, ""}, // never closed
        {"ID", 0, false, ""},
        {"MISSING", 1, false, ""},
    };
    XMLParser parser;
    for (const Case& c : cases) {
        std::string out = "left over";
        EXPECT_EQ(parser.extractXmlSubstring(out, response, c.name, c.occurrence), c.found)
            << c.name << " " << c.occurrence;
        EXPECT_EQ(out, c.content) << c.name << " " << c.occurrence;
    }
    EXPECT_EQ(parser.translateSpecialChars("A &amp;lt; B &lt;&gt;&quot;&apos; &#65;", 0),
              "A &lt; B <>\"' &#65;");
    EXPECT_EQ(parser.translateSpecialChars("A &amp; B", 1), "A &amp; B");
}

class XmlParserFileTest : public datatiertest::InstalledTest {};

TEST_F(XmlParserFileTest, WritesAWellFormedDocumentThatReadsBack) {
    const std::string path = "C:\\Work\\request.xml";
    {
        XMLParser writer;
        ASSERT_TRUE(writer.open(fileName(path), XMLParser::kWrite));
        writer.writeXmlHeader("MavletSummary.xsl", "");
        writer.writeXmlComment("Generated -- by Mavlet-");
        writer.openXmlTag("ICE_REQUEST");
        writer.writeXmlString("Pat & \"Chris\" <O'Neil>", "NAME");
        writer.writeXmlString("Tom &amp; Jerry", "TIP");
        writer.writeXmlTag("PARTNER_REQUEST", false);
        writer.writeXmlString("secret\x02", "PASSWORD");
        writer.openXmlTag("DOCTYPES");
        writer.writeXmlString("YES", "FORM_W2");
        writer.writeXmlTag("PARTNER_REQUEST", true); // closes DOCTYPES too
        writer.writeXmlTag("NOT_OPEN", true);        // ignored
        writer.openXmlTag("UNCLOSED");
        writer.close();
    }
    XmlTextReader reader;
    ASSERT_TRUE(reader.loadXml(fileName(path)));
    const XmlDom::XmlNodePtr root = reader.getXmlDocument();
    ASSERT_EQ(root->getName(), "ICE_REQUEST");
    EXPECT_EQ(root->getChild("NAME")->getText(), "Pat & \"Chris\" <O'Neil>");
    EXPECT_EQ(root->getChild("TIP")->getText(), "Tom & Jerry"); // not escaped twice
    const XmlDom::XmlNodePtr partner = root->getChild("PARTNER_REQUEST");
    ASSERT_FALSE(partner.isNull());
    EXPECT_EQ(partner->getChild("PASSWORD")->getText(), "secret");
    EXPECT_EQ(partner->getChild("DOCTYPES")->getChild("FORM_W2")->getText(), "YES");
    EXPECT_FALSE(root->getChild("UNCLOSED").isNull());

    XMLParser parser;
    ASSERT_TRUE(parser.open(fileName(path), XMLParser::kRead));
    std::string whole, flat, name;
    ASSERT_TRUE(parser.readXmlIntoMemory(whole, 0));
    EXPECT_EQ(whole.rfind("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
                          "<?xml-stylesheet type=\"text/xsl\" href=\"MavletSummary.xsl\"?>\n",
                          0),
              0u);
    EXPECT_NE(whole.find("<!--Generated - - by Mavlet- -->"), std::string::npos);
    ASSERT_TRUE(parser.readXmlIntoMemory(flat, 1));
    EXPECT_EQ(flat.find('\n'), std::string::npos);
    ASSERT_TRUE(parser.findXmlString(name, "NAME", 1));
    EXPECT_EQ(name, "Pat &amp; &quot;Chris&quot; &lt;O&apos;Neil&gt;");
    EXPECT_EQ(parser.translateSpecialChars(name, 0), "Pat & \"Chris\" <O'Neil>");
}

// A document written in memory: the same text as in a file, handed over,
// and nothing on disk; closing it otherwise drops it.
TEST_F(XmlParserFileTest, ADocumentInMemoryIsHandedOverAndNeverStored) {
    XMLParser writer;
    writer.openText();
    writer.openXmlTag("ICE_REQUEST");
    writer.writeXmlString("pa<ss", "PASSWORD");
    writer.openXmlTag("UNCLOSED");
    EXPECT_EQ(writer.closeText(),
              "<ICE_REQUEST>\n  <PASSWORD>pa&lt;ss</PASSWORD>\n  <UNCLOSED>\n  </UNCLOSED>\n"
              "</ICE_REQUEST>\n");
    EXPECT_EQ(writer.closeText(), "") << "nothing is open any more";
    writer.openText();
    writer.writeXmlString("dropped", "PASSWORD");
    EXPECT_NO_THROW(writer.close());
    EXPECT_EQ(writer.closeText(), "");
    // A file opened for writing is written by close, as ever, not by closeText.
    ASSERT_TRUE(writer.open(fileName("C:\\Work\\kept.xml"), XMLParser::kWrite));
    writer.writeXmlString("x", "A");
    EXPECT_EQ(writer.closeText(), "");
    EXPECT_TRUE(testdriver::fileExists("C:\\Work\\kept.xml"));
}

TEST_F(XmlParserFileTest, FailuresAreAnswersNotCrashes) {
    XMLParser parser;
    std::string out = "x";
    EXPECT_FALSE(parser.open(fileName("C:\\Work\\missing.xml"), XMLParser::kRead));
    EXPECT_FALSE(parser.readXmlIntoMemory(out, 0));
    EXPECT_FALSE(parser.findXmlString(out, "A", 1));
    EXPECT_EQ(out, "");
    EXPECT_THROW(parser.openXmlTag("NAME"), Exceptions::MavletException); // not open for writing

    ASSERT_TRUE(parser.open(fileName("C:\\Work\\out.xml"), XMLParser::kWrite));
    EXPECT_THROW(parser.openXmlTag("two words"), Exceptions::MavletException);
    EXPECT_THROW(parser.writeXmlString("x", "<b>"), Exceptions::MavletException);
}

TEST_F(XmlParserFileTest, TheReaderTellsUnreadableFromMalformedFiles) {
    XmlTextReader reader;
    EXPECT_THROW(reader.loadXml(fileName("C:\\Work\\missing.xml")), PersistanceMgmt::XmlReaderException);
    EXPECT_THROW(reader.loadXml(IOMgmt::FileNamePtr()), PersistanceMgmt::XmlReaderException);
    const char* malformed[] = {
        "", "<a><b></a>", "<a>&undefined;</a>", "<a/><b/>", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>",
    };
    for (const char* text : malformed) {
        writeFile("C:\\Work\\bad.xml", text);
        EXPECT_THROW(reader.loadXml(fileName("C:\\Work\\bad.xml")), XmlDom::XmlDomException) << text;
        EXPECT_TRUE(reader.getXmlDocument().isNull()) << text;
    }
    writeFile("C:\\Work\\good.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                    "<d a=\"1\" b=\"caf\xC3\xA9\">text<c/><![CDATA[ & more]]></d>");
    ASSERT_TRUE(reader.loadXml(fileName("C:\\Work\\good.xml")));
    const XmlDom::XmlNodePtr root = reader.getXmlDocument();
    EXPECT_EQ(root->getAttribute("b"), "caf\xE9"); // Windows-1252
    EXPECT_EQ(root->getAttribute("none"), "");
    EXPECT_EQ(root->getText(), "text & more");
    EXPECT_EQ(root->getChildren().size(), 1u);
    EXPECT_TRUE(root->getChild("c", 2).isNull());
}

} // namespace
