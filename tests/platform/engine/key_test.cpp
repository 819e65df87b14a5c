// Key names: every name the driver and the page use reads back to itself; case, the keypad and Shift.
#include <gtest/gtest.h>

#include "platform/engine/Key.h"

using namespace engine;

namespace {

// Checks that key names survive a round trip: parseKey turns a name into a key press and keyName
// turns that press back into text. Each table row gives the text to parse and the canonical name
// expected back, or null when parsing must fail. A separate test checks that the usage list
// mentions the keys of the enum.
struct NameCase {
    const char* name;
    const char* readBack;  // null: not a key
};

class KeyNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(KeyNames, ReadBackAsTheirCanonicalName) {
    auto press = parseKey(GetParam().name);
    if (GetParam().readBack == nullptr) {
        EXPECT_FALSE(press.has_value());
        return;
    }
    // Stops the test here on failure, because dereferencing an empty optional below would be
    // undefined.
    ASSERT_TRUE(press.has_value());
    EXPECT_EQ(keyName(*press), GetParam().readBack);
}

INSTANTIATE_TEST_SUITE_P(Table, KeyNames,
                         ::testing::Values(NameCase{"Enter", "Enter"}, NameCase{"space", "Space"},
                                           NameCase{"ESCAPE", "Escape"}, NameCase{"Backspace", "Backspace"},
                                           NameCase{"Shift+Tab", "Shift+Tab"}, NameCase{"PageUp", "PageUp"},
                                           NameCase{"End", "End"}, NameCase{"3", "3"}, NameCase{"KP4", "4"},
                                           NameCase{"y", "Y"}, NameCase{"5", nullptr},
                                           NameCase{"KP5", nullptr}, NameCase{"Shift+", nullptr},
                                           NameCase{"", nullptr}, NameCase{"Ctrl+Enter", nullptr}),
                         [](const ::testing::TestParamInfo<NameCase>& p) {
                             // Test names may hold only letters, digits and underscores, so other
                             // characters become underscores: "Shift+Tab" at index 4 gives
                             // "n4_Shift_Tab". The index keeps names unique and gives the empty
                             // string a usable one, "n13_".
                             std::string id;
                             for (const char* c = p.param.name; *c != '\0'; ++c)
                                 id += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return "n" + std::to_string(p.index) + "_" + id;
                         });

TEST(KeyNames, TheUsageListNamesEveryKey) {
    const std::string names(keyNames());
    // Relies on the enum's values being contiguous from Enter to Y. A key placed outside that
    // range would not be checked.
    for (int k = static_cast<int>(Key::Enter); k <= static_cast<int>(Key::Y); ++k)
        EXPECT_NE(names.find(keyName({static_cast<Key>(k), false})), std::string::npos) << k;
}

}  // namespace
