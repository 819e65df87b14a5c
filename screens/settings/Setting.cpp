// The settings screen's rows laid out top to bottom from the visible area, and its handlers.
#include "screens/settings/Setting.h"

#include <algorithm>

#include <cmath>
#include <string>

#include "content/Keys.h"
#include "content/Progress.h"
#include "content/SaveData.h"
#include "platform/audio/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/MenuItemLabel.h"
#include "platform/engine/Sprite.h"
#include "platform/host/UrlOpener.h"
#include "screens/common/Accessible.h"
#include "screens/common/Config.h"
#include "screens/common/ErrorReport.h"
#include "screens/common/ModalLayer.h"
#include "screens/common/SceneFactory.h"
#include "screens/common/ScreenKit.h"

using engine::MenuItem;

namespace {

constexpr const char* kRowFont = "Droid Sans";
constexpr const char* kHeadingFont = "KozGoPro-Bold.otf";
// Secondary text, dark enough to read at 4.5:1 on the page's lightest tone.
constexpr engine::Color3B kRowColor{100, 99, 99};
// Rows stand this many points apart, each row's touch area its whole pitch: 44 CSS pixels on a phone.
constexpr float kRowPitch = kit::kMinTouchPoints;
constexpr float kFirstRow = 18;  // the first row's distance below its heading
constexpr float kRowFontSize = 30;
constexpr float kTextScale = 0.25f;
constexpr const char* kSwitchOn = "switch-on.png";
constexpr const char* kSwitchOff = "switch-off.png";
constexpr const char* kResetQuestion = "記録を消しますか？";

std::shared_ptr<engine::Label> rowLabel(std::string_view text, float fontSize) {
    auto label = engine::Label::createWithSystemFont(text, kRowFont, fontSize, {}, engine::HAlign::Center,
                                                     engine::VAlign::Center);
    label->setTextColor(kRowColor);
    return label;
}

}  // namespace

std::shared_ptr<engine::Scene> Setting::createScene() {
    return sceneWith<Setting>();
}

bool Setting::init() {
    if (!engine::Layer::init())
        return false;
    const auto [o, v] = kit::visibleArea();
    const float s = scaleFactor_ = kit::addCoverBackground(*this, "setting_back.png")->scaleX();

    auto backItem = engine::MenuItemImage::create("setting_backBtn_ja.png", "setting_backBtn_ja.png",
                                                  [this](MenuItem* item) { back(item); });
    const engine::Size b = backItem->contentSize();
    a11y::mark(*backItem, a11y::Control::Back);
    backItem->setScale(s);
    backItem->setPosition(o.x + b.width * s / 2, o.y + v.height - b.height * s * 0.69f);
    addChild(engine::Menu::create({backItem}), 1);

    const int rowX = static_cast<int>(o.x + s * 45);
    const float heading1 = addHeading("記録の削除", o.x + s * 45, o.y + 286);
    addSeparator(heading1 - 9);
    const char* resetRows[] = {"生物の記録の削除", "物理の記録の削除", "化学の記録の削除",
                               "地学の記録の削除"};
    for (int k = 0; k < 4; ++k)
        makeResetBtn(rowX, static_cast<int>(heading1 - kFirstRow - kRowPitch * static_cast<float>(k)),
                     resetRows[k], kRowFontSize, k + 1);

    const float heading2 = addHeading("基本設定", o.x + s * 45, heading1 - kFirstRow - 3 * kRowPitch - 25);
    addSeparator(heading2 - 9);
    auto music = engine::Label::createWithSystemFont("BGM", kRowFont, kRowFontSize);
    music->setScale(kTextScale);
    music->setTextColor(kRowColor);
    music->setAnchorPoint({0.0f, 0.5f});
    music->setPosition(o.x + s * 45, heading2 - 18);
    const float musicY = music->position().y;
    const float musicHeight = music->contentSize().height;
    addChild(std::move(music), 1);

    auto toggle = engine::Sprite::create(SaveData::loadBool(keys::kBgmOff) ? kSwitchOff : kSwitchOn);
    toggle->setScale(0.6f);
    toggle->setPosition(o.x + v.width - toggle->contentSize().width / 2 - s * 5, musicY);
    addChild(std::move(toggle), 1, kSwitchTag);

    auto musicRow = engine::MenuItemImage::create("", "", [this](MenuItem* item) { skip(item); });
    musicRow->setContentSize({v.width, std::max(musicHeight * s, kRowPitch)});
    a11y::mark(*musicRow, a11y::Control::MusicSwitch);
    musicRow->setPosition(o.x + v.width / 2, musicY);
    addChild(engine::Menu::create({musicRow}), 1);
    addSeparator(musicY - kRowPitch / 2);

    const float heading3 = addHeading("関連リンク", o.x + s * 45, o.y + musicY - 25);
    addSeparator(heading3 - 9);
    makeNewButton(rowX, static_cast<int>(heading3 - kFirstRow), "カリオナ公式サイト", kRowFontSize, kSiteTag);
    makeNewButton(rowX, static_cast<int>(heading3 - kFirstRow - kRowPitch), "エラーの報告", kRowFontSize,
                  kReportTag);
    makeNewButton(rowX, static_cast<int>(heading3 - kFirstRow - 2 * kRowPitch), "カリオナFacebook ページ",
                  kRowFontSize, kSocialTag);

    subjectData_ = SubjectData::create();
    kit::fitTouchTargets(*this);
    return true;
}

float Setting::addHeading(std::string_view text, float x, float y) {
    auto heading = engine::Label::createWithFontFile(text, kHeadingFont, 32, {}, engine::HAlign::Left,
                                                     engine::VAlign::Center);
    heading->setScale(kTextScale);
    heading->setTextColor({0, 0, 0});
    heading->setAnchorPoint({0.0f, 0.5f});
    heading->setPosition(x, y);
    addChild(std::move(heading), 1);
    return y;
}

void Setting::addSeparator(float y) {
    auto line = engine::Sprite::create("setting_line.png");
    line->setScale(scaleFactor_);
    line->setPosition(kit::visibleArea().centre().x, y);
    addChild(std::move(line), 1);
}

void Setting::makeRow(int x, int y, std::string_view text, float fontSize, int tag, MenuItem::Callback cb) {
    auto item = engine::MenuItemLabel::create(rowLabel(text, fontSize), std::move(cb));
    item->setPosition(static_cast<float>(x), static_cast<float>(y));
    item->setTag(tag);
    a11y::mark(*item, a11y::Control::Row, std::string(text));
    item->setScale(kTextScale);
    item->setAnchorPoint({0.0f, 0.5f});
    const float itemY = item->position().y;
    auto menu = engine::Menu::create({item});
    menu->setPosition(0, 0);
    addChild(std::move(menu), 1, tag);
    addSeparator(itemY - kRowPitch / 2);
}

void Setting::makeResetBtn(int x, int y, std::string_view text, float fontSize, int tag) {
    makeRow(x, y, text, fontSize, tag, [this](MenuItem* item) { reset(item); });
}

void Setting::makeNewButton(int x, int y, std::string_view text, float fontSize, int tag) {
    makeRow(x, y, text, fontSize, tag, [this](MenuItem* item) { newBtnPressed(item); });
}

void Setting::reset(MenuItem* item) {
    kit::playTap();
    auto dialog = ModalLayer::create();
    dialog->setDelegete(this);
    ModalLayer* shown = dialog.get();
    addChild(std::move(dialog), kDialogZ);
    resetSubject_ = item->tag();
    shown->open(kResetQuestion);
}

void Setting::result() {
    progress::resetSubject(resetSubject_);
}

void Setting::skip(MenuItem*) {
    // The switch picture is the first child added with its tag; the report row's menu shares the tag.
    auto* toggle = childByTag<engine::Sprite>(kSwitchTag);
    const bool off = !SaveData::loadBool(keys::kBgmOff);
    SaveData::saveBool(keys::kBgmOff, off);
    if (toggle != nullptr)
        toggle->setTexture(off ? kSwitchOff : kSwitchOn);
}

void Setting::newBtnPressed(MenuItem* item) {
    std::string address;
    switch (item->tag()) {
        case kSiteTag:
            address = config::kPublisherSite;
            break;
        case kReportTag:
            address = errorReportAddress();
            break;
        case kSocialTag:
            address = config::kPublisherSocialPage;
            break;
        default:
            break;
    }
    host::UrlOpener::shared().open(address);
}

void Setting::back(MenuItem*) {
    kit::backToTop();
}
