// The settings screen's rows laid out top to bottom from the visible area, and its handlers.
#include "screens/settings/Setting.h"

#include <algorithm>

#include <cmath>
#include <string>

#include "content/Keys.h"
#include "content/Progress.h"
#include "content/RecordsBackup.h"
#include "content/SaveData.h"
#include "platform/audio/AudioEngine.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/MenuItemLabel.h"
#include "platform/engine/Sprite.h"
#include "platform/host/FileExchange.h"
#include "platform/host/UrlOpener.h"
#include "platform/host/WallClock.h"
#include "screens/common/Accessible.h"
#include "screens/common/Config.h"
#include "screens/common/ErrorReport.h"
#include "screens/common/ModalLayer.h"
#include "screens/common/SceneFactory.h"
#include "screens/common/ScreenKit.h"

using engine::MenuItem;

namespace {

// Lays out the settings rows from the top heading downwards and answers their touches. init fixes
// the scale and the row pitch first, because the helpers that build rows and separators read both
// from the object. One dialog serves deleting a subject and replacing the records, and result
// tells the two apart by whether offered_ holds a backup. An import runs in stages: importRecords
// opens the picker, takeIncoming collects the file later, offerImport checks it and asks, and
// result writes it. refreshRecords then brings the switch picture and the undo row in line with
// the store.
constexpr const char* kRowFont = "Droid Sans";
constexpr const char* kHeadingFont = "KozGoPro-Bold.otf";
// Secondary text, dark enough to read at 4.5:1 on the page's lightest tone.
constexpr engine::Color3B kRowColor{100, 99, 99};
// Rows stand this many points apart, each row's touch area its whole pitch: 44 CSS pixels on a phone.
constexpr float kRowPitch = kit::kMinTouchPoints;
constexpr float kFirstRow = 18;    // the first row's distance below its heading
constexpr float kSectionGap = 25;  // from a section's last row to the next heading
constexpr float kBottomGap = 2;    // under the last row's touch area
constexpr float kColumnGap = 6;    // between two reset rows on one line, and from the visible edges
// Shown at kTextScale, this comes to 30 * 0.25 = 7.5 points.
constexpr float kRowFontSize = 30;
constexpr float kTextScale = 0.25f;
constexpr const char* kSwitchOn = "switch-on.png";
constexpr const char* kSwitchOff = "switch-off.png";
constexpr const char* kResetQuestion = "記録を消しますか？";
constexpr const char* kImportQuestion = "記録を置き換えますか？";

// Used for the rows themselves and, in init, to measure a row's width before any row exists.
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
    // scaleFactor_ must be set before the first addSeparator, which scales its line by it.
    const float s = scaleFactor_ = kit::addCoverBackground(*this, "setting_back.png")->scaleX();

    auto backItem = engine::MenuItemImage::create("setting_backBtn_ja.png", "setting_backBtn_ja.png",
                                                  [this](MenuItem* item) { back(item); });
    const engine::Size b = backItem->contentSize();
    a11y::mark(*backItem, a11y::Control::Back);
    backItem->setScale(s);
    backItem->setPosition(o.x + b.width * s / 2, o.y + v.height - b.height * s * 0.69f);
    addChild(engine::Menu::create({backItem}), 1);

    const int rowX = static_cast<int>(o.x + s * 45);
    // All the rows below are measured down from this heading, so moving it moves the whole page
    // and changes the room left for the pitch.
    const float heading1 = addHeading("記録の削除", o.x + s * 45, o.y + 286);
    // The four reset rows stand two to a line where the visible width holds two side by side, so that every
    // row keeps the pitch of the least touch area; on a narrower frame (a tall phone, whose points are
    // larger) they stand one to a line and the rows close up to what the height holds.
    const char* resetRows[] = {"生物の記録の削除", "物理の記録の削除", "化学の記録の削除",
                               "地学の記録の削除"};
    // contentSize does not include the scale, hence the factor. The four texts have the same
    // number of characters, so the first one stands for all.
    const float resetWidth = rowLabel(resetRows[0], kRowFontSize)->contentSize().width * kTextScale;
    // The second column starts past the middle or past the end of the first, whichever is further
    // right. With rows 60 wide, rowX 45 and an origin of 0, a visible width of 180 gives max(96,
    // 111) = 111, and 111 + 60 = 171 fits within 174. At a width of 170 the limit is 164 and the
    // rows go one to a line.
    const float secondColumn = std::max(o.x + v.width / 2 + kColumnGap, rowX + resetWidth + kColumnGap);
    const bool twoColumns = secondColumn + resetWidth <= o.x + v.width - kColumnGap;
    const int resetLines = twoColumns ? 2 : 4;
    // Lines of the four sections (resets, music, links, backup) after each one's first.
    const float laterLines = static_cast<float>(resetLines - 1 + 0 + 2 + 2);
    // The height left for the pitches once the fixed distances are taken off: 286 - 2 - 4 * 18 - 3
    // * 25 = 137. A fifth section would change both factors and laterLines.
    const float room = heading1 - o.y - kBottomGap - 4 * kFirstRow - 3 * kSectionGap;
    // The extra half is the lower half of the last row's touch area. Two columns have 5 later
    // lines and allow 137 / 5.5 = 24.9 points, one column has 7 and allows 137 / 7.5 = 18.3; the
    // smaller of this and kRowPitch is used. makeRow reads pitch_, so it has to be set before the
    // first row.
    pitch_ = std::min(kRowPitch, room / (laterLines + 0.5f));
    addSeparator(heading1 - 9);
    for (int k = 0; k < 4; ++k) {
        const int line = twoColumns ? k / 2 : k;
        const bool second = twoColumns && k % 2 == 1;
        makeResetBtn(second ? static_cast<int>(secondColumn) : rowX,
                     static_cast<int>(heading1 - kFirstRow - pitch_ * static_cast<float>(line)), resetRows[k],
                     kRowFontSize, k + 1, !second);
    }

    const float heading2 =
        addHeading("基本設定", o.x + s * 45,
                   heading1 - kFirstRow - pitch_ * static_cast<float>(resetLines - 1) - kSectionGap);
    addSeparator(heading2 - 9);
    auto music = engine::Label::createWithSystemFont("BGM", kRowFont, kRowFontSize);
    music->setScale(kTextScale);
    music->setTextColor(kRowColor);
    music->setAnchorPoint({0.0f, 0.5f});
    music->setPosition(o.x + s * 45, heading2 - kFirstRow);
    const float musicY = music->position().y;
    const float musicHeight = music->contentSize().height;
    addChild(std::move(music), 1);

    auto toggle = engine::Sprite::create(SaveData::loadBool(keys::kBgmOff) ? kSwitchOff : kSwitchOn);
    toggle->setScale(0.6f);
    toggle->setPosition(o.x + v.width - toggle->contentSize().width / 2 - s * 5, musicY);
    // Added before the link rows, since the lookups by this tag take the first child that carries
    // it.
    addChild(std::move(toggle), 1, kSwitchTag);

    // An item without pictures, used purely as a touch area over the label and the switch. Having
    // no picture to take a size from, it is given the full visible width and at least one pitch of
    // height.
    auto musicRow = engine::MenuItemImage::create("", "", [this](MenuItem* item) { skip(item); });
    musicRow->setContentSize({v.width, std::max(musicHeight * s, pitch_)});
    a11y::mark(*musicRow, a11y::Control::MusicSwitch);
    musicRow->setPosition(o.x + v.width / 2, musicY);
    addChild(engine::Menu::create({musicRow}), 1);
    addSeparator(musicY - pitch_ / 2);

    const float heading3 = addHeading("関連リンク", o.x + s * 45, musicY - kSectionGap);
    addSeparator(heading3 - 9);
    makeNewButton(rowX, static_cast<int>(heading3 - kFirstRow), "カリオナ公式サイト", kRowFontSize, kSiteTag);
    makeNewButton(rowX, static_cast<int>(heading3 - kFirstRow - pitch_), "エラーの報告", kRowFontSize,
                  kReportTag);
    makeNewButton(rowX, static_cast<int>(heading3 - kFirstRow - 2 * pitch_), "カリオナFacebook ページ",
                  kRowFontSize, kSocialTag);

    // Below the links, spaced as the links are below the music row.
    const float heading4 =
        addHeading("記録のバックアップ", o.x + s * 45, heading3 - kFirstRow - 2 * pitch_ - kSectionGap);
    addSeparator(heading4 - 9);
    makeRow(rowX, static_cast<int>(heading4 - kFirstRow), "記録を書き出す", kRowFontSize, kExportTag,
            [this](MenuItem* item) { exportRecords(item); });
    makeRow(rowX, static_cast<int>(heading4 - kFirstRow - pitch_), "記録を読み込む", kRowFontSize, kImportTag,
            [this](MenuItem* item) { importRecords(item); });
    // Kept so that refreshRecords can show or hide the row, and therefore set before that call. As
    // the last row it leaves no gap between others when hidden.
    undo_ = makeRow(rowX, static_cast<int>(heading4 - kFirstRow - 2 * pitch_), "元に戻す", kRowFontSize,
                    kUndoTag, [this](MenuItem* item) { undoImport(item); });
    refreshRecords();
    // A file picked or dropped while this screen is shown is offered on the next frame.
    schedule([this](float) { takeIncoming(); }, "records-incoming");

    subjectData_ = SubjectData::create();
    // Runs after all the menus have been added, because it works from the layer.
    kit::fitTouchTargets(*this);
    return true;
}

// Hands y back so that the caller can measure the next rows from it.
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

engine::Node* Setting::addSeparator(float y) {
    auto line = engine::Sprite::create("setting_line.png");
    line->setScale(scaleFactor_);
    line->setPosition(kit::visibleArea().centre().x, y);
    engine::Node* shown = line.get();
    addChild(std::move(line), 1);
    return shown;
}

Setting::Row Setting::makeRow(int x, int y, std::string_view text, float fontSize, int tag,
                              MenuItem::Callback cb, bool separated) {
    auto item = engine::MenuItemLabel::create(rowLabel(text, fontSize), std::move(cb));
    item->setPosition(static_cast<float>(x), static_cast<float>(y));
    item->setTag(tag);
    a11y::mark(*item, a11y::Control::Row, std::string(text));
    item->setScale(kTextScale);
    item->setAnchorPoint({0.0f, 0.5f});
    const float itemY = item->position().y;
    auto menu = engine::Menu::create({item});
    // With the menu at the origin, the item's position counts in the layer's own coordinates.
    menu->setPosition(0, 0);
    // The pointers do not own anything: the layer holds the menu after the move. The separator
    // stays null for a row built without one, so users of a Row must check it.
    Row row{menu.get(), nullptr};
    addChild(std::move(menu), 1, tag);
    // Halfway to the next row, where the touch areas of the two meet.
    if (separated)
        row.separator = addSeparator(itemY - pitch_ / 2);
    return row;
}

void Setting::makeResetBtn(int x, int y, std::string_view text, float fontSize, int tag, bool separated) {
    makeRow(
        x, y, text, fontSize, tag, [this](MenuItem* item) { reset(item); }, separated);
}

void Setting::makeNewButton(int x, int y, std::string_view text, float fontSize, int tag) {
    makeRow(x, y, text, fontSize, tag, [this](MenuItem* item) { newBtnPressed(item); });
}

void Setting::openDialog(std::string_view text) {
    auto dialog = ModalLayer::create();
    dialog->setDelegete(this);
    // Taken before the move, as open is called once the dialog is a child of this layer.
    ModalLayer* shown = dialog.get();
    addChild(std::move(dialog), kDialogZ);
    shown->open(text);
}

void Setting::reset(MenuItem* item) {
    kit::playTap();
    // An import that was offered but not confirmed may still be held here. Left in place, it would
    // make result import that file instead of deleting the chosen subject's records.
    offered_.reset();
    resetSubject_ = item->tag();
    openDialog(kResetQuestion);
}

// An empty offered_ means that the question was about deleting, and resetSubject_ then names the
// subject.
void Setting::result() {
    if (!offered_) {
        progress::resetSubject(resetSubject_);
        return;
    }
    backup::Applied applied = backup::importIntoStore(*offered_);
    // Emptied whether or not the import worked, so that the next answer is not taken for this file
    // again.
    offered_.reset();
    showMessage(applied.ok ? "記録を読み込みました（" + std::to_string(applied.records) + "件）"
                           : "記録を読み込めませんでした\n" + applied.error);
    refreshRecords();
}

void Setting::exportRecords(MenuItem*) {
    kit::playTap();
    backup::Export made = backup::exportStore(host::WallClock::shared().now());
    host::ExportOutcome outcome = host::FileExchange::shared().exportFile(made.name, made.bytes);
    showMessage(outcome.saved
                    ? "記録を書き出しました（" + std::to_string(made.records) + "件）\n" + outcome.where
                    : "記録を書き出せませんでした\n" + outcome.error);
}

// Does not read a file itself: the picked one arrives through takeIncoming on a later frame. A
// non-empty hint is text for the learner and is shown as a message.
void Setting::importRecords(MenuItem*) {
    kit::playTap();
    std::string hint = host::FileExchange::shared().pickFile();
    if (!hint.empty())
        showMessage(hint);
}

void Setting::undoImport(MenuItem*) {
    kit::playTap();
    backup::Applied applied = backup::undoImport();
    showMessage(applied.ok ? "読み込む前の記録に戻しました" : "元に戻せませんでした\n" + applied.error);
    refreshRecords();
}

void Setting::takeIncoming() {
    auto& exchange = host::FileExchange::shared();
    // One question at a time: a file that arrives while the dialog is open waits for its answer.
    for (const auto& child : children()) {
        // The dialog is recognised by its type, so an open question about deleting holds back a
        // file just as one about importing does. Returning here leaves the file with the exchange.
        if (dynamic_cast<ModalLayer*>(child.get()) != nullptr)
            return;
    }
    if (auto file = exchange.takeIncoming())
        offerImport(file->name, file->bytes, file->error);
}

// Ends in a message if the file could not be fetched or backup::read refuses it, and otherwise in
// a question. The stored records are not changed here.
void Setting::offerImport(const std::string& name, const std::string& bytes, const std::string& error) {
    if (!error.empty()) {
        showMessage("記録を読み込めませんでした\n" + name + ": " + error);
        return;
    }
    auto checked = backup::read(bytes, name);
    if (const auto* refusal = std::get_if<backup::Refusal>(&checked)) {
        showMessage("記録を読み込めませんでした\n" + refusal->message);
        return;
    }
    // The refusal has been ruled out above, so the value is the backup. It moves into offered_,
    // and the lines below must read it from there.
    offered_ = std::get<backup::Backup>(std::move(checked));
    const std::string made = backup::madeOn(*offered_);
    // The line with the creation date is left out when madeOn returns nothing.
    openDialog(std::string(kImportQuestion) + "\n" + std::to_string(offered_->records.size()) + "件の記録" +
               (made.empty() ? "" : "\n" + made + "に作成"));
}

void Setting::showMessage(const std::string& text) {
    // At most one message is shown: a new one replaces the old instead of lying on top of it.
    if (auto* old = getChildByTag(kMessageTag))
        old->removeFromParent();
    const auto [o, v] = kit::visibleArea();
    const float width = v.width - 16;
    // The wrapping width is divided by the scale applied next. A visible width of 320 gives 304,
    // wrapped at 1216 and shown at 304 inside a box of 312, which leaves 4 points on either side.
    auto label = engine::Label::createWithSystemFont(text, kRowFont, kRowFontSize, {width / kTextScale, 0},
                                                     engine::HAlign::Center, engine::VAlign::Center);
    label->setScale(kTextScale);
    label->setTextColor({255, 255, 255});
    const engine::Size size = label->contentSize();
    auto box = engine::LayerColor::create({40, 40, 40, 225}, {width + 8, size.height * kTextScale + 8});
    box->setPosition(o.x + v.width / 2 - box->contentSize().width / 2,
                     o.y + v.height / 2 - box->contentSize().height / 2);
    label->setPosition(box->contentSize().width / 2, box->contentSize().height / 2);
    box->addChild(std::move(label));
    engine::Node* shown = box.get();
    // One level below the dialog, so that a message cannot cover an open question.
    addChild(std::move(box), kDialogZ - 1, kMessageTag);
    // The box removes itself after the delay, so callers have nothing to clean up.
    shown->runAction(
        engine::actions::sequence(engine::actions::delay(kMessageSeconds),
                                  engine::actions::call([shown] { shown->removeFromParent(); })));
    a11y::announce(text);
}

// Runs at the end of init and after each import or undo, since both can change what may be undone
// and the stored music setting.
void Setting::refreshRecords() {
    const bool undoable = backup::canUndoImport();
    if (undo_.menu != nullptr)
        undo_.menu->setVisible(undoable);
    if (undo_.separator != nullptr)
        undo_.separator->setVisible(undoable);
    if (auto* toggle = childByTag<engine::Sprite>(kSwitchTag))
        toggle->setTexture(SaveData::loadBool(keys::kBgmOff) ? kSwitchOff : kSwitchOn);
}

void Setting::skip(MenuItem*) {
    // The switch picture is the first child added with its tag; the report row's menu shares the tag.
    auto* toggle = childByTag<engine::Sprite>(kSwitchTag);
    // The stored flag means off: a stored true becomes false here and the picture turns to
    // switch-on. The flag is saved even if the picture is not found.
    const bool off = !SaveData::loadBool(keys::kBgmOff);
    SaveData::saveBool(keys::kBgmOff, off);
    if (toggle != nullptr)
        toggle->setTexture(off ? kSwitchOff : kSwitchOn);
}

void Setting::newBtnPressed(MenuItem* item) {
    std::string address;
    // The tags are those given to makeNewButton in init, so a further link needs a case here as
    // well as a row there.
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
