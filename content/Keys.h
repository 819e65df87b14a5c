// Every key of the progress store, built in one place from its numbers. Screens never spell a key format.
#pragma once

#include <string>

namespace keys {

// Hand-over between screens.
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

// Per section, by subject, chapter and section in chapter: "check_%d-%d-%d", "test_%d-%d-%d".
std::string checkSection(int subject, int chapter, int sectionInChapter);
std::string testSection(int subject, int chapter, int sectionInChapter);

// Per subject: "subjectScore%d", "enterDetail_%d", "scrollPosi_%d", "hideAdvice_%d".
std::string subjectScore(int subject);
std::string enterDetail(int subject);
std::string scrollPosi(int subject);
std::string hideAdvice(int subject);

// The section key "%d-%d" of chapter and section in chapter, used as a table key by the two modes.
std::string sectionKey(int chapter, int sectionInChapter);

}  // namespace keys
