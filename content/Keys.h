// Every key of the progress store, built in one place from its numbers. Screens never spell a key format.
#pragma once

#include <string>

#include "content/Section.h"

namespace keys {

// Hand-over between screens (see docs/glossary.md): what one screen chose for the screen it opens. Only
// content/HandOver.cpp reads or writes these (handover::...); the names are historical and do not say what
// they hold:
// - "selectSubject": the subject (1 to 4), written by the top screen and the weak-point list, read by the
//   menu, both modes and the weak-point list.
// - "selectQuestion": a SECTION, not a question, and a different number per mode: for check mode the
//   section's 0-based index in the subject (menu, weak-point list); for test mode its 1-based section
//   within its chapter (menu).
// - "selectSection": test mode's chapter (1-based).
// - "selectTitleNum": test mode's section in subject (1-based), for the section title.
// - "selectNum": check mode's first card: a question number (weak-point list), or 0 (menu) for a run from
//   the section's first card that counts the cards already remembered.
// - "fromMenu": 1 when the top screen is entered from another screen, 0 after it has shown itself.
inline constexpr const char* kSelectSubject = "selectSubject";
inline constexpr const char* kSelectQuestion = "selectQuestion";
inline constexpr const char* kSelectSection = "selectSection";
inline constexpr const char* kSelectTitleNum = "selectTitleNum";
inline constexpr const char* kSelectNum = "selectNum";
inline constexpr const char* kFromMenu = "fromMenu";
// Preferences and counters.
inline constexpr const char* kBgmOff = "bgmOff";
inline constexpr const char* kInterCount = "interCount";
inline constexpr const char* kAppearRecomend1 = "appearRecomend1";
inline constexpr const char* kAppearRecomend2 = "appearRecomend2";

// Per question, by subject and question ID: "check%d_%d", "checkCount%d_%d", "test%d_%d", "testCount%d_%d".
std::string check(int subject, int questionId);
std::string checkCount(int subject, int questionId);
std::string test(int subject, int questionId);
std::string testCount(int subject, int questionId);

// Per section, by subject, chapter and section in chapter (not section in subject): "check_%d-%d-%d" (the
// cards remembered in the latest check run), "test_%d-%d-%d" (the right answers of the latest test run).
std::string checkSection(int subject, int chapter, int sectionInChapter);
std::string testSection(int subject, int chapter, int sectionInChapter);
// The same of `section`'s subject, chapter and section in chapter.
std::string checkSection(const Section& section);
std::string testSection(const Section& section);

// Per subject: "subjectScore%d", "enterDetail_%d", "scrollPosi_%d", "hideAdvice_%d".
std::string subjectScore(int subject);
std::string enterDetail(int subject);
std::string scrollPosi(int subject);
std::string hideAdvice(int subject);

// The section key "%d-%d" of chapter and section in chapter, used as a table key by the two modes.
std::string sectionKey(int chapter, int sectionInChapter);

}  // namespace keys
