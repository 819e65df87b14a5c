// The yes/no confirmation dialog: dims the screen, takes every touch its three buttons do not, calls its
// delegate's result() on yes and removes itself after any answer.
#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/Layer.h"
#include "platform/engine/MenuItem.h"
#include "screens/common/ModalLayerDelegate.h"

class ModalLayer : public engine::Layer {
public:
    // Below this visible width the window, buttons and text are drawn at 0.9 times the normal scale.
    static constexpr float kNarrowWidth = 160.0f;

    // A closed dialog (the dim layer and the touch listener only); null when the layer cannot be built.
    static std::shared_ptr<ModalLayer> create();
    bool init();
    // The spelling is kept (see docs/glossary.md). Stores the delegate (not owned; it must outlive the
    // dialog: the screen the dialog is added to).
    void setDelegete(ModalLayerDelegate* delegate) { delegate_ = delegate; }
    // Shows the window with `text` (UTF-8), the close, yes and no buttons.
    void open(std::string_view text);
    // Yes: the delegate's result(), then the dialog removes itself.
    void resultDelegate(engine::MenuItem* item);
    // No and close: the dialog removes itself.
    void menuCloseCallback(engine::MenuItem* item);
    std::string typeName() const override { return "ModalLayer"; }

private:
    ModalLayerDelegate* delegate_ = nullptr;
};
