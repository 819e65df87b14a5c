// The one table of the app's buttons for keyboard play and screen readers: each control's Japanese
// accessible name and the keys that press it, and the calls a screen makes to annotate its buttons, to let
// its list scroll by key and to announce what changed. Annotating changes nothing a tap does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Key.h"
#include "platform/engine/Node.h"
#include "platform/engine/ScrollView.h"

namespace a11y {

// Every kind of button the screens have.
enum class Control {
    Back,            // a screen's way back: "もどる", Escape
    Close,           // a close button that leaves the screen: "とじる", Escape
    Subject,         // a subject on the top screen (named by the subject)
    WeakList,        // "にがてリスト"
    Settings,        // "設定"
    Info,            // "アプリの情報"
    StoreLink,       // a store page (named by the app)
    Row,             // a row of the settings screen (named by its own text)
    MusicSwitch,     // "BGMのオン・オフ"
    Report,          // "エラーを報告する"
    Yes,             // the dialog's "はい": Enter, Y
    No,              // the dialog's "いいえ": N, Escape
    DialogClose,     // the dialog's "とじる" (Escape goes to no)
    CheckSection,    // a section's check button (named by the section)
    TestSection,     // a section's test button (named by the section)
    ResetSection,    // a section's reset button (named by the section)
    AdviceOpen,      // "アドバイスを見る"
    AdviceClose,     // "アドバイスをとじる"
    RecommendClose,  // "おすすめをとじる"
    Remember,        // "覚えた": Space, Enter
    Forget,          // "わからない": F, Backspace
    Next,            // "つぎへ": Enter
    Answer,          // a test answer (named by its text; its key is its display slot)
    Retry,           // "もう一度チャレンジ": Enter
    ResultClose,     // "とじる" on a result screen: Escape
    Question,        // a weak-point row that opens its question (named by the question)
};

// The control's name in the table (empty for the ones named by what they show).
std::string_view nameOf(Control control);
// The keys that press the control (Answer has none here: its key is its slot).
const std::vector<engine::Key>& keysOf(Control control);

// Makes `node` the button `control` with the table's name and keys.
void mark(engine::Node& node, Control control);
// Makes `node` the button `control` named `name`, with the table's keys.
void mark(engine::Node& node, Control control, std::string name);
// Makes `node` the answer in display slot `slot` (1 to 4 from the top, its key), named by whatever
// `label` shows (the answer's own text, rewritten for each question).
void markAnswer(engine::Node& node, int slot, engine::Node& label);
// Gives a picture that carries text (a score drawn as an image, a title plate) that text for screen
// readers.
void markText(engine::Node& node, std::string text);
// Lets the keyboard's scroll keys scroll `list`: the one call a scrolling list makes.
void scrollWithKeys(engine::ScrollView& list);

// The subject's name: "生物", "物理", "化学" or "地学" (empty for another number).
std::string subjectName(int subject);
// The names of a section's three buttons: "生物の1-2をチェック", "生物の1-2をテスト",
// "生物の1-2の記録を消す".
std::string checkSectionName(int subject, int chapter, int section);
std::string testSectionName(int subject, int chapter, int section);
std::string resetSectionName(int subject, int chapter, int section);
// "生物の1-2": a section of a subject (1 to 4) by chapter and section, as section buttons are named.
std::string sectionName(int subject, int chapter, int section);
// Announces `text` politely to screen readers (a new question, a judgement, a result).
void announce(std::string text);

}  // namespace a11y
