// The bar picture and, where it falls short, two colour bands: its face and, along its foot, its darker lip
// (the colours and the lip's share of the height are those the picture is drawn with).
#include "screens/common/TitleBar.h"

#include "platform/engine/LayerColor.h"
#include "screens/common/ScreenKit.h"

namespace {
constexpr engine::Color4B kFace{0x3d, 0x76, 0xb9, 255};  // menuTitle.png's face and lip
constexpr engine::Color4B kLip{0x32, 0x61, 0x98, 255};
constexpr float kLipShare = 8.0f / 80.0f;
}  // namespace

engine::Sprite* addTitleBar(engine::Node& layer, float scale, int z) {
    const auto [o, v] = kit::visibleArea();
    auto bar = engine::Sprite::create("menuTitle.png");
    const engine::Size b = bar->contentSize();
    bar->setScale(scale);
    bar->setPosition(o.x + b.width * scale / 2, o.y + v.height - b.height * scale / 2);
    const float shortBy = v.width - b.width * scale;
    if (shortBy > 0 && b.height > 0) {
        const float height = b.height * scale;
        const float lip = height * kLipShare;
        auto face = engine::LayerColor::create(kFace, {shortBy + 1, height - lip});
        face->setPosition(o.x + b.width * scale - 1, o.y + v.height - height + lip);
        layer.addChild(std::move(face), z);
        auto foot = engine::LayerColor::create(kLip, {shortBy + 1, lip});
        foot->setPosition(o.x + b.width * scale - 1, o.y + v.height - height);
        layer.addChild(std::move(foot), z);
    }
    engine::Sprite* shown = bar.get();
    layer.addChild(std::move(bar), z);
    return shown;
}
