// The whole app run to a subject's chapter menu, with readers for the list's rows and the records.
#pragma once

#include <string>

#include "content/Keys.h"
#include "content/SaveData.h"
#include "platform/engine/Label.h"
#include "platform/engine/ProgressBar.h"
#include "platform/engine/Sprite.h"
#include "screens/menu/MenuScene.h"
#include "screens/menu/ScrollLayer.h"
#include "tests/app/AppHarness.h"

class MenuHarness : public AppHarness {
protected:
    // From the start (the first time) or from the top screen, opens `subject`'s menu and lets its fade end.
    void openMenu(int subject) {
        if (app_ == nullptr)
            startToTop();
        run("tap tag=" + std::to_string(99 + subject) + "\nwait 1");
        ASSERT_NE(menu(), nullptr);
    }
    // The back button, and the fade to the top screen.
    void backToTop() { run("tap image=btn_back2.png\nwait 1"); }

    static MenuScene* menu() { return screen<MenuScene>(); }
    static ScrollLayer* list() { return menu()->scrollLayer(); }
    static std::string label(int tag) { return list()->childByTag<engine::Label>(tag)->text(); }
    static float meter(int tag) { return list()->childByTag<engine::ProgressBar>(tag)->percentage(); }
    static bool marked(int g) {
        return list()->childByTag<engine::Sprite>(ScrollLayer::kMarkTag + g)->isVisible();
    }
    // "check label/test label/mark" of row g: "58%/0%/-".
    static std::string row(int g) {
        return label(ScrollLayer::kCheckLabelTag + g) + "/" + label(ScrollLayer::kTestLabelTag + g) + "/" +
               (marked(g) ? "M" : "-");
    }
    // The inner container's y: the scroll position the menu stores.
    static float scrolled() { return menu()->scrollView()->innerContainer()->position().y; }
};
