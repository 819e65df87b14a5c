// Menu touch handling: select on press, follow the finger, fire on release inside the item.
#include "platform/engine/Menu.h"

#include "platform/engine/Director.h"

namespace engine {

// Turns one touch into item selection and at most one activation. The listener's callbacks pass
// through itemAt, which picks the item under a point, and selected_, which carries the choice from
// press through moves to release. A press that finds no item is refused by returning false.
std::shared_ptr<Menu> Menu::create(std::vector<std::shared_ptr<MenuItem>> items) {
    return make<Menu>(std::move(items));
}

bool Menu::init(std::vector<std::shared_ptr<MenuItem>> items) {
    if (!Node::init())
        return false;
    setContentSize(Director::shared().metrics().designResolution());
    setCascadeOpacity(true);
    for (auto& item : items) {
        if (item)
            addChild(item);
    }
    // The lambdas capture a plain this because the node holds the listener; a shared pointer would
    // make an ownership cycle.
    auto listener = TouchListener::create();
    listener->onBegan = [this](const Touch& t) { return onBegan(t); };
    listener->onMoved = [this](const Touch& t) { onMoved(t); };
    listener->onEnded = [this](const Touch& t) { onEnded(t); };
    listener->onCancelled = [this](const Touch& t) { onCancelled(t); };
    // Tells which item a press at p would select, under the same conditions as onBegan, without
    // selecting it.
    listener->probe = [this](Vec2 p) -> Node* { return enabled_ && isVisibleInTree() ? itemAt(p) : nullptr; };
    addTouchListener(listener);
    return true;
}

MenuItem* Menu::itemAt(Vec2 world) const {
    const auto& kids = children();
    // Children are kept in drawing order, so walking backwards meets the front-most item first.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isEnabled() && item->hitTest(world))
            return item;
    }
    return nullptr;
}

MenuItem* Menu::selectedItem() const {
    auto node = selected_.lock();
    // An item destroyed or taken out of this menu during the touch counts as no selection. The
    // cast holds because selected_ is set from itemAt results.
    return node && node->parent() == this ? static_cast<MenuItem*>(node.get()) : nullptr;
}

bool Menu::onBegan(const Touch& touch) {
    if (!enabled_ || !isVisibleInTree())
        return false;
    MenuItem* item = itemAt(touch.location);
    if (item == nullptr)
        return false;
    selected_ = item->weak_from_this();
    item->selected();
    return true;
}

void Menu::onMoved(const Touch& touch) {
    MenuItem* now = itemAt(touch.location);
    MenuItem* before = selectedItem();
    // Moving within one item, or over empty space with nothing selected, changes nothing.
    if (now == before)
        return;
    if (before)
        before->unselected();
    selected_.reset();
    if (now) {
        selected_ = now->weak_from_this();
        now->selected();
    }
}

void Menu::onEnded(const Touch& touch) {
    MenuItem* item = selectedItem();
    // Cleared before activate, so the callback runs with no selection left over from this touch.
    selected_.reset();
    if (item == nullptr)
        return;
    item->unselected();
    // Checked again at release: the item may have been disabled, hidden or moved since it was
    // selected.
    if (item->isEnabled() && item->hitTest(touch.location))
        item->activate();
}

void Menu::onCancelled(const Touch&) {
    if (MenuItem* item = selectedItem())
        item->unselected();
    selected_.reset();
}

}  // namespace engine
