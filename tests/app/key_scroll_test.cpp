// The chapter menu and the weak-point list scroll by key through their own scroll controllers: End shows
// the end of the list, Home its top, a page or a line moves between, and every key scroll ends inside the
// range and stays there, as a fling does.
#include <algorithm>
#include <string>

#include "platform/engine/ScrollView.h"
#include "screens/menu/MenuScene.h"
#include "screens/weak/ListScene.h"
#include "tests/app/KeyPlay.h"

namespace {

struct ListCase {
    const char* name;
    bool menu;  // the chapter menu of biology, else the weak-point list with every biology question weak
};

class KeyScrollLists : public KeyPlay, public ::testing::WithParamInterface<ListCase> {
protected:
    engine::ScrollView* open() {
        startToTop();
        if (GetParam().menu) {
            press(true, "生物");
            run("wait 1");
            if (button("アドバイスをとじる") != nullptr)
                press(true, "アドバイスをとじる");
            run("wait 0.5");
            return screen<MenuScene>() ? screen<MenuScene>()->scrollView() : nullptr;
        }
        for (int n = 1; n <= 40; ++n)
            run("set checkCount1_" + std::to_string(n) + " int 1");
        press(true, "にがてリスト");
        run("wait 1");
        return screen<ListScene>() ? screen<ListScene>()->scrollView() : nullptr;
    }
    static float y(engine::ScrollView* list) { return list->innerContainer()->position().y; }
    static float top(engine::ScrollView* list) {
        return list->contentSize().height - list->innerContainerSize().height;
    }
};

TEST_P(KeyScrollLists, EndHomePageAndLineStayInsideTheRange) {
    engine::ScrollView* list = open();
    ASSERT_NE(list, nullptr);
    ASSERT_LT(top(list), 0.0f) << "the list is longer than its window";
    run("key Home\nwait 0.5");
    EXPECT_FLOAT_EQ(y(list), top(list));
    run("key Up\nwait 0.5");
    EXPECT_FLOAT_EQ(y(list), top(list)) << "nothing above the top";
    run("key End\nwait 0.5");
    EXPECT_FLOAT_EQ(y(list), 0.0f);
    run("key Down\nkey PageDown\nwait 0.5");
    EXPECT_FLOAT_EQ(y(list), 0.0f) << "nothing below the end";
    run("key PageUp\nwait 0.5");
    EXPECT_FLOAT_EQ(y(list), std::max(top(list), -0.9f * list->contentSize().height));
    const float paged = y(list);
    run("key Down\nwait 0.5");
    EXPECT_FLOAT_EQ(y(list), std::min(0.0f, paged + list->contentSize().height / 6));
}

INSTANTIATE_TEST_SUITE_P(Lists, KeyScrollLists,
                         ::testing::Values(ListCase{"chapterMenu", true}, ListCase{"weakList", false}),
                         [](const ::testing::TestParamInfo<ListCase>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
