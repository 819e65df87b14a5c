// The image button of rows inside scrolling lists: it shares every touch with the scroll view behind it,
// ignores touches outside that view's visible window, and fires only when the finger ends less than 30
// points from where it began, so that a drag starting on a row scrolls the list instead of pressing it.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/Touch.h"

class MyButton : public engine::Button {
public:
    // A finger that ends this far or further from where it began was a drag, not a tap.
    static constexpr float kDragDistance = 30.0f;

    // A button showing `normal` (its size is that image's); null when it cannot be built.
    static std::shared_ptr<MyButton> create(const std::string& normal = "", const std::string& pressed = "",
                                            const std::string& disabled = "");
    // The button's own construction, then its listener made non-swallowing with the handlers below.
    bool init(const std::string& normal = "", const std::string& pressed = "",
              const std::string& disabled = "");
    // Nothing beyond the button's own destruction.
    ~MyButton() override;

    std::string typeName() const override { return "MyButton"; }

private:
    // Takes the touch only inside the nearest enclosing scroll view's box, with the button's own handling.
    bool began(const engine::Touch& touch);
    // A tap releases as a button does; a drag only gives the normal image back.
    void ended(const engine::Touch& touch);
};
