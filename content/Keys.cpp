// The key formats of the progress store.
#include "content/Keys.h"

#include <cstdio>

namespace keys {
namespace {

std::string format2(const char* fmt, int a, int b) {
    // snprintf cuts off whatever exceeds 63 characters. The longest key made here, "checkCount"
    // with two 11-character ints and the underscore, takes 33. `fmt` must consume exactly two
    // ints.
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

std::string format3(const char* fmt, int a, int b, int c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    return buf;
}

std::string format1(const char* fmt, int a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a);
    return buf;
}

}  // namespace

std::string check(int subject, int questionId) {
    // The underscore keeps number pairs apart: (1, 12) gives "check1_12" and (11, 2) gives
    // "check11_2". Values are stored under this exact text, so a changed format no longer finds
    // earlier records.
    return format2("check%d_%d", subject, questionId);
}
std::string checkCount(int subject, int questionId) {
    return format2("checkCount%d_%d", subject, questionId);
}
std::string test(int subject, int questionId) {
    return format2("test%d_%d", subject, questionId);
}
std::string testCount(int subject, int questionId) {
    return format2("testCount%d_%d", subject, questionId);
}

std::string checkSection(int subject, int chapter, int section) {
    // For (1, 2, 3) this gives "check_1-2-3"; the underscore before the first number sets it apart
    // from the per-question "check1_2".
    return format3("check_%d-%d-%d", subject, chapter, section);
}
std::string testSection(int subject, int chapter, int section) {
    return format3("test_%d-%d-%d", subject, chapter, section);
}

std::string checkSection(const Section& section) {
    // Uses the section's number within its chapter, not `sectionInSubject`.
    return checkSection(section.subject, section.chapter, section.sectionInChapter);
}
std::string testSection(const Section& section) {
    return testSection(section.subject, section.chapter, section.sectionInChapter);
}

std::string subjectScore(int subject) {
    return format1("subjectScore%d", subject);
}
std::string enterDetail(int subject) {
    return format1("enterDetail_%d", subject);
}
std::string scrollPosi(int subject) {
    return format1("scrollPosi_%d", subject);
}
std::string hideAdvice(int subject) {
    return format1("hideAdvice_%d", subject);
}

std::string sectionKey(int chapter, int section) {
    // The subject is not part of this text, so chapter 2, section 3 is "2-3" in every subject.
    return format2("%d-%d", chapter, section);
}

}  // namespace keys
