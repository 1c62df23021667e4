// The XML reader: what Tiled writes reads as a tree; what is broken or dangerous is refused with
// the line it fails on.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/Xml.h"

namespace {

// Documents are parsed from string literals, first one good document whose tree is checked piece
// by piece, then a table of bad ones. Each bad row pairs a text with a fragment of the message it
// must produce. The messages are matched by fragment, but each must also begin with its line.
TEST(XmlTest, ReadsElementsAttributesTextAndReferences) {
    // The three leading bytes are the UTF-8 byte order mark, which must not count as text before
    // the root.
    const auto r = engine::ParseXml("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- made by hand -->\n"
                                    "<map a='1' b=\"x &amp; y &lt;&#65;&#x42;&#x263A;&gt;\">\n"
                                    " <layer name=\"board\"><data>1,0,\n0,1</data></layer>\n"
                                    " <empty/><![CDATA[<not a tag>]]>\n"
                                    "</map>\n<!-- after -->\n");
    ASSERT_TRUE(r.ok()) << r.error();
    const engine::XmlElement& map = **r;
    EXPECT_EQ(map.name, "map");
    EXPECT_EQ(map.AttributeOr("a", ""), "1");
    // The references 65 and hexadecimal 42 give A and B, and 263A becomes the three UTF-8 bytes E2
    // 98 BA.
    EXPECT_EQ(map.AttributeOr("b", ""), "x & y <AB\xE2\x98\xBA>");
    EXPECT_EQ(map.Attribute("c"), nullptr);
    ASSERT_EQ(map.children.size(), 2u);
    EXPECT_EQ(map.children[0]->line, 4);
    ASSERT_NE(map.Child("layer")->Child("data"), nullptr);
    EXPECT_EQ(map.Child("layer")->Child("data")->text, "1,0,\n0,1");
    EXPECT_NE(map.text.find("<not a tag>"), std::string::npos);
}

TEST(XmlTest, BrokenOrHostileDocumentsAreRefusedWithTheirLine) {
    struct Case {
        std::string text;
        std::string expected;
    };
    std::string deep;
    // None of these is closed, so the depth limit must trip before the end of the text is reached,
    // or the message would differ.
    for (int i = 0; i < 100; ++i) deep += "<a>";
    const Case cases[] = {
        {"", "no element"},
        {"just words", "does not start with an element"},
        {"<map>\n<layer>\n", "line 3, column 1: the file ends inside <layer>"},
        {"<map><layer></map>", "</map> does not match <layer>"},
        {"<map a=1/>", "not quoted"},
        {"<map a='1' a='2'/>", "appears twice"},
        {"<map a='1'b='2'/>", "separated by spaces"},
        {"<map>&nbsp;</map>", "unknown entity '&nbsp;'"},
        {"<map>&#0;</map>", "invalid character"},
        {"<map>a & b</map>", "starts no reference"},
        {"<map a='<'/>", "'<' inside an attribute"},
        {"<!DOCTYPE map [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><map>&x;</map>", "document type declarations"},
        {"<map/><map/>", "more after the root element"},
        {"<map><!-- never closed", "ends inside a comment"},
        {deep, "nested too deeply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        const auto r = engine::ParseXml(c.text);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().find(c.expected), std::string::npos) << r.error();
        // Searching backwards from position 0 can match only at the very start.
        EXPECT_EQ(r.error().rfind("line ", 0), 0u) << r.error();
    }
}

}  // namespace
