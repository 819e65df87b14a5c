// A menu item of two images by name (normal and selected); with empty names it shows nothing and takes
// the content size it is given (a full-screen touch blocker, say).
#pragma once

#include <memory>
#include <string>

#include "platform/engine/MenuItemSprite.h"

namespace engine {

class MenuItemImage : public MenuItemSprite {
public:
    static std::shared_ptr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                                 Callback callback);
    bool init(const std::string& normal, const std::string& selected, Callback callback);
    std::string typeName() const override { return "MenuItemImage"; }
    void describe(Json& out) const override;

private:
    std::string normalName_, selectedName_;
};

}  // namespace engine
