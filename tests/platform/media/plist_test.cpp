// Property lists: every value kind, entities and comments, and malformed documents that must give an empty
// result without crashing.
#include <gtest/gtest.h>

#include <string>

#include "platform/media/PropertyList.h"
#include "tests/platform/media/AssetDir.h"

using media::PlistValue;
using media::PropertyList;

// One document holds the value kinds together with a DOCTYPE and a comment, which must be skipped
// without becoming values.
TEST(PropertyList, ReadsEveryKindInOrder) {
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//x//DTD PLIST 1.0//EN" "x.dtd">
<plist version="1.0">
<!-- a comment -->
<dict>
  <key>frames</key>
  <dict>
    <key>count0.png</key>
    <dict><key>frame</key><string>{{2,2},{64,64}}</string><key>rotated</key><false/></dict>
  </dict>
  <key>list</key>
  <array><integer>-3</integer><real> 2.5 </real><true/><string/><dict/><array/></array>
  <key>text</key><string>a &lt;b&gt; &amp; &#x3042;&#12356;</string>
  <key>emptyKey</key><string></string>
</dict>
</plist>)";
    PlistValue root = PropertyList::parse(xml, "test");
    ASSERT_TRUE(root.isDict());
    // members() keeps the order of the file, so "frames" comes first; find looks entries up by
    // key.
    ASSERT_EQ(root.members().size(), 4u);
    EXPECT_EQ(root.members()[0].first, "frames");
    const PlistValue* frame = root.find("frames")->find("count0.png");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->stringAt("frame"), "{{2,2},{64,64}}");
    // The fallback is the opposite of the stored value, so an entry that was not found would fail
    // here.
    EXPECT_FALSE(frame->boolAt("rotated", true));

    const auto& list = root.find("list")->items();
    // The self-closed string, dict and array count as items too, as empty values of their kind.
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0].kind(), PlistValue::Kind::Integer);
    EXPECT_EQ(list[0].asNumber(), -3);
    // The spaces around 2.5 are ignored.
    EXPECT_EQ(list[1].asNumber(), 2.5);
    EXPECT_TRUE(list[2].asBool());
    EXPECT_EQ(list[3].kind(), PlistValue::Kind::String);
    EXPECT_TRUE(list[4].isDict());
    EXPECT_TRUE(list[5].isArray());
    // Covers named entities and both numeric forms: hexadecimal 3042 is "あ" and decimal 12356 is
    // "い".
    EXPECT_EQ(root.stringAt("text"), "a <b> & あい");
    // An entry that is present but empty wins over the fallback.
    EXPECT_EQ(root.stringAt("emptyKey", "x"), "");
}

TEST(PropertyList, TypedReadsFallBackOnMissingOrMistypedEntries) {
    PlistValue root = PropertyList::parse(
        "<plist><dict><key>n</key><string>12.5</string><key>w</key><string>abc</string></dict></plist>", "t");
    EXPECT_EQ(root.numberAt("n"), 12.5) << "numeric strings read as numbers";
    // "abc" is present but no number, so the fallback 7 is returned, just as for an absent key.
    EXPECT_EQ(root.numberAt("w", 7), 7);
    EXPECT_EQ(root.numberAt("absent", 3), 3);
    EXPECT_TRUE(root.boolAt("absent", true));
    EXPECT_EQ(root.find("absent"), nullptr);
}

// Owns its text as a std::string because the nesting case is built at run time. The name also
// serves as the test's name, so it may hold only letters, digits and underscores.
struct Malformed {
    const char* name;
    std::string xml;
};

// Opens the arrays and never closes them, so the result is malformed at any depth; the depth is
// there to strain a parser that recurses once per level.
std::string deeplyNested(int depth) {
    std::string s = "<plist>";
    for (int i = 0; i < depth; ++i)
        s += "<array>";
    return s;
}

class PropertyListMalformed : public ::testing::TestWithParam<Malformed> {};

// A failure must give no value at all, not the part read so far: "unclosedDict" has a complete
// entry before its text breaks off.
TEST_P(PropertyListMalformed, GivesNoValue) {
    EXPECT_TRUE(PropertyList::parse(GetParam().xml, GetParam().name).isNone());
}

// Some cases are close to valid. "12x" starts with a good integer, "trailingText" has a whole
// document before the extra element, and "hugeCharRef" is a well-formed reference to a number
// beyond Unicode's last code point, 10FFFF.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyListMalformed,
    ::testing::Values(Malformed{"empty", ""}, Malformed{"notXml", "hello"},
                      Malformed{"unclosedDict", "<plist><dict><key>a</key><integer>1</integer>"},
                      Malformed{"valueWithoutKey", "<plist><dict><integer>1</integer></dict></plist>"},
                      Malformed{"keyWithoutValue", "<plist><dict><key>a</key></dict></plist>"},
                      Malformed{"badInteger", "<plist><integer>12x</integer></plist>"},
                      Malformed{"badReal", "<plist><real>.</real></plist>"},
                      Malformed{"unknownElement", "<plist><thing/></plist>"},
                      Malformed{"mismatchedClose", "<plist><array></dict></plist>"},
                      Malformed{"badEntity", "<plist><string>&bogus;</string></plist>"},
                      Malformed{"hugeCharRef", "<plist><string>&#x7FFFFFFF;</string></plist>"},
                      Malformed{"trailingText", "<plist><true/></plist><plist/>"},
                      Malformed{"truncatedTag", "<plist><dict"},
                      Malformed{"deepNesting", deeplyNested(5000)}),
    [](const auto& param) { return std::string(param.param.name); });

// load resolves its name against the asset root that AssetDir sets. A missing file gives the same
// none value as a malformed one, so callers need a single check for both.
TEST(PropertyList, LoadsAnAssetAndReportsAMissingOne) {
    testing_support::AssetDir assets;
    assets.write("particles/p.plist",
                 "<plist><dict><key>maxParticles</key><integer>40</integer></dict></plist>");
    EXPECT_EQ(PropertyList::load("particles/p.plist").numberAt("maxParticles"), 40);
    EXPECT_TRUE(PropertyList::load("particles/none.plist").isNone());
}
