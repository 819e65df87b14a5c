// Image items: sprites made from the two names.
#include "platform/engine/MenuItemImage.h"

#include "platform/engine/Sprite.h"

namespace engine {

// Turns image names into sprites and leaves layout and switching to MenuItemSprite. The names are
// kept so that describe can report the image that stands for the current state.
std::shared_ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                                     Callback callback) {
    return make<MenuItemImage>(normal, selected, std::move(callback));
}

bool MenuItemImage::init(const std::string& normal, const std::string& selected, Callback callback) {
    normalName_ = normal;
    selectedName_ = selected;
    std::shared_ptr<Node> normalSprite, selectedSprite;
    // An empty name leaves its node null; with no normal node, the base init sets no content size.
    if (!normal.empty())
        normalSprite = Sprite::create(normal);
    if (!selected.empty())
        selectedSprite = Sprite::create(selected);
    return MenuItemSprite::init(normalSprite, selectedSprite, std::move(callback));
}

void MenuItemImage::describe(Json& out) const {
    // Without a selected image the normal one stays on show while pressed, so its name is
    // reported.
    const std::string& shown = isSelected() && !selectedName_.empty() ? selectedName_ : normalName_;
    if (!shown.empty())
        out.set("image", shown);
}

}  // namespace engine
