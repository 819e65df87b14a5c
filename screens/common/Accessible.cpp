// The table itself and the annotation calls.
#include "screens/common/Accessible.h"

#include <array>

#include "content/SubjectData.h"
#include "platform/engine/Director.h"

namespace a11y {

namespace {

using engine::Key;

// Keeps the name and keys of each control in one table and copies them onto nodes as accessibility
// data. Lookups scan the table by control; the mark calls combine the result with a role, and a
// caller may replace the name while the keys still come from the table. The remaining functions
// compose spoken section names or pass a text or setting on to the engine.
struct Entry {
    Control control;
    std::string_view name;
    std::vector<Key> keys;
};

const std::vector<Entry>& table() {
    // Built on first use and kept until the program ends, so the views and references that nameOf
    // and keysOf return stay valid.
    static const std::vector<Entry> entries{
        {Control::Back, "もどる", {Key::Escape}},
        {Control::Close, "とじる", {Key::Escape}},
        {Control::Subject, "", {}},
        {Control::WeakList, "にがてリスト", {}},
        {Control::Settings, "設定", {}},
        {Control::Info, "アプリの情報", {}},
        {Control::StoreLink, "", {}},
        {Control::Row, "", {}},
        {Control::MusicSwitch, "BGMのオン・オフ", {}},
        {Control::Report, "エラーを報告する", {}},
        {Control::Yes, "はい", {Key::Enter, Key::Y}},
        {Control::No, "いいえ", {Key::N, Key::Escape}},
        {Control::DialogClose, "とじる", {}},
        {Control::CheckSection, "", {}},
        {Control::TestSection, "", {}},
        {Control::ResetSection, "", {}},
        {Control::AdviceOpen, "アドバイスを見る", {}},
        {Control::AdviceClose, "アドバイスをとじる", {}},
        {Control::RecommendClose, "おすすめをとじる", {}},
        {Control::Remember, "覚えた", {Key::Space, Key::Enter}},
        {Control::Forget, "わからない", {Key::F, Key::Backspace}},
        {Control::Next, "つぎへ", {Key::Enter}},
        {Control::Answer, "", {}},
        {Control::Retry, "もう一度チャレンジ", {Key::Enter}},
        {Control::ResultClose, "とじる", {Key::Escape}},
        {Control::Question, "", {}},
    };
    return entries;
}

const Entry& entryOf(Control control) {
    for (const Entry& e : table()) {
        if (e.control == control)
            return e;
    }
    // A control without a row gets the first one, Back, and with it the name "もどる" and the Escape
    // key. Give each new enum value a row, and keep Back first.
    return table().front();
}

}  // namespace

std::string_view nameOf(Control control) {
    return entryOf(control).name;
}

const std::vector<engine::Key>& keysOf(Control control) {
    return entryOf(control).keys;
}

void mark(engine::Node& node, Control control) {
    mark(node, control, std::string(nameOf(control)));
}

void mark(engine::Node& node, Control control, std::string name) {
    node.setAccessibility({std::move(name), engine::Accessibility::Role::Button, keysOf(control)});
}

void markAnswer(engine::Node& node, int slot, engine::Node& label) {
    constexpr std::array<Key, 4> kSlots{Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4};
    std::vector<Key> keys;
    // Slots count from 1 here, unlike the card layer's: slot 3 takes kSlots[2], Digit3. Any other
    // number leaves the node a button without a key.
    if (slot >= 1 && slot <= 4)
        keys.push_back(kSlots[static_cast<std::size_t>(slot - 1)]);
    // The own name stays empty and the label is passed as a weak reference, so the node does not
    // keep the label alive.
    node.setAccessibility({{}, engine::Accessibility::Role::Button, std::move(keys), label.weak_from_this()});
}

void markText(engine::Node& node, std::string text) {
    // The text role comes with no keys, so the node is read out but no key presses it.
    node.setAccessibility({std::move(text), engine::Accessibility::Role::Text, {}});
}

void scrollWithKeys(engine::ScrollView& list) {
    list.setKeyScrollEnabled(true);
}

std::string subjectName(int subject) {
    return std::string(SubjectData::subjectName(subject));
}

// The three button names below only add an ending to this one, so a change of format here reaches
// all of them.
std::string sectionName(int subject, int chapter, int section) {
    return subjectName(subject) + "の" + std::to_string(chapter) + "-" + std::to_string(section);
}

std::string checkSectionName(int subject, int chapter, int section) {
    return sectionName(subject, chapter, section) + "をチェック";
}

std::string testSectionName(int subject, int chapter, int section) {
    return sectionName(subject, chapter, section) + "をテスト";
}

std::string resetSectionName(int subject, int chapter, int section) {
    return sectionName(subject, chapter, section) + "の記録を消す";
}

void announce(std::string text) {
    engine::Director::shared().announce(std::move(text));
}

}  // namespace a11y
