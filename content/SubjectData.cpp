// The curriculum tables, built once at load time and never changed.
#include "content/SubjectData.h"

#include <numeric>

namespace {

// Answers curriculum queries from four constant records, one per subject, whose parallel lists tie
// chapters, sections and questions together. A query first picks the record by subject number,
// then turns a 1-based number into a list index or adds up counts. Question numbers are not
// stored: they follow from the running sum of the section sizes, which is walked one way to find a
// section's first question and the other way to find the section holding a question. Nothing here
// changes state, so calls may come in any order.
struct Subject {
    std::vector<std::string> titles;     // chapter titles
    std::vector<std::string> subTitles;  // section titles, section-in-subject order
    std::vector<int> subtitleCounts;     // sections per chapter
    std::vector<int> totalQuestions;     // questions per section, section-in-subject order
};

// In each record the sections per chapter must add up to the length of both section lists: 4 + 8 +
// 2 + 1 = 15 for the first subject. Changing a section's question count shifts the number of every
// later question in that subject.
const Subject kSubjects[4] = {
    {{"植物の生活と種類", "動物の生活と生物の進化", "生命の連続性", "自然界のつり合い"},
     {"植物の体のつくりとはたらき", "植物の体のつくりとはたらき２", "植物の体のつくりとはたらき３",
      "植物のなかま分け", "細胞のつくりとはたらき", "生命を維持するはたらき", "生命を維持するはたらき２",
      "生命を維持するはたらき３", "生命を維持するはたらき４", "行動のしくみ", "動物のなかま", "生物の進化",
      "生物の成長とふえ方", "遺伝の規則性と遺伝子", "自然界のつり合い"},
     {4, 8, 2, 1},
     {16, 12, 12, 10, 6, 13, 15, 13, 18, 12, 6, 6, 15, 14, 8}},
    {{"電流とその利用", "身近な物理現象", "運動とエネルギー", "自然と人間と科学技術"},
     {"電流と回路", "電流と回路２", "電流と回路３", "静電気と電子", "電流と磁界", "光の性質", "光の性質２",
      "音の性質", "力と圧力", "力のはたらき", "物体の運動", "仕事とエネルギー", "仕事とエネルギー２",
      "科学技術とエネルギー"},
     {5, 4, 4, 1},
     {12, 12, 19, 6, 16, 8, 13, 5, 17, 4, 14, 12, 11, 19}},
    {{"物質のすがた", "化学変化と原子・分子", "化学変化とイオン"},
     {"いろいろな物質", "気体の発生と性質", "物質の状態変化", "物質の状態変化２", "水溶液", "物質の成り立ち",
      "物質の成り立ち２", "物質の成り立ち３", "いろいろな化学変化", "化学変化と物質の質量",
      "化学変化と熱の出入り", "水溶液とイオン", "水溶液とイオン２", "水溶液とイオン３",
      "酸・アルカリとイオン"},
     {5, 6, 4},
     {20, 20, 15, 12, 14, 17, 18, 5, 12, 7, 6, 10, 16, 20, 16}},
    {{"大地の変化", "気象のしくみと天気の変化", "地球と宇宙"},
     {"火山", "火山２", "地震", "地層", "地層２", "気象観測", "大気中の水蒸気の変化",
      "前線の通過と天気の変化", "日本の気象", "天体の１日の動き", "太陽と月", "太陽系と銀河系"},
     {5, 4, 3},
     {8, 20, 18, 8, 16, 15, 15, 16, 7, 14, 14, 16}},
};

const Subject* subjectOf(int subject) {
    return subject >= 1 && subject <= 4 ? &kSubjects[subject - 1] : nullptr;
}

// Element i (0-based) of a table, or the type's empty value when a caller passes a number outside it.
template <typename T>
T at(const std::vector<T>& v, int i) {
    // Callers pass a 1-based number minus one, so number 0 arrives as -1 and is caught by the
    // lower bound.
    return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : T{};
}

// Sum of the first n entries: 0 when n is zero or negative, the whole sum when n exceeds the list.
int sumFirst(const std::vector<int>& v, int n) {
    int sum = 0;
    for (int i = 0; i < n && i < static_cast<int>(v.size()); ++i)
        sum += v[i];
    return sum;
}

}  // namespace

std::shared_ptr<SubjectData> SubjectData::create() {
    return std::make_shared<SubjectData>();
}

std::string SubjectData::getTitle(int subject, int chapter) const {
    const Subject* s = subjectOf(subject);
    return s ? at(s->titles, chapter - 1) : std::string();
}

std::string SubjectData::getSubTitle(int subject, int sectionInSubject) const {
    const Subject* s = subjectOf(subject);
    return s ? at(s->subTitles, sectionInSubject - 1) : std::string();
}

int SubjectData::getTitleCount(int subject) const {
    const Subject* s = subjectOf(subject);
    return s ? static_cast<int>(s->titles.size()) : 0;
}

int SubjectData::getSubtitleCount(int subject, int chapter) const {
    const Subject* s = subjectOf(subject);
    return s ? at(s->subtitleCounts, chapter - 1) : 0;
}

int SubjectData::getQuestionCount(int subject, int sectionInSubject) const {
    const Subject* s = subjectOf(subject);
    return s ? at(s->totalQuestions, sectionInSubject - 1) : 0;
}

int SubjectData::getTotalQuestionCount(int subject) const {
    const Subject* s = subjectOf(subject);
    return s ? static_cast<int>(s->totalQuestions.size()) : 0;
}

int SubjectData::getQuestionStartNum(int subject, int chapter, int sectionInChapter) const {
    const Subject* s = subjectOf(subject);
    if (!s)
        return 0;
    // Counts the sections before the chapter, then the questions before the section. Subject 1,
    // chapter 2, section 1: base is 4, the first four sections hold 16 + 12 + 12 + 10 = 50
    // questions, so the result is 51.
    const int base = sumFirst(s->subtitleCounts, chapter - 1);
    return sumFirst(s->totalQuestions, base + sectionInChapter - 1) + 1;
}

std::string_view SubjectData::subjectName(int subject) {
    static constexpr std::string_view kNames[] = {"生物", "物理", "化学", "地学"};
    return subject >= 1 && subject <= 4 ? kNames[subject - 1] : std::string_view();
}

int SubjectData::questionTotal(int subject) {
    const Subject* s = subjectOf(subject);
    return s ? std::accumulate(s->totalQuestions.begin(), s->totalQuestions.end(), 0) : 0;
}

SubjectData::Position SubjectData::positionOfSection(int subject, int sectionInSubject) {
    const Subject* s = subjectOf(subject);
    if (!s || sectionInSubject < 1)
        return {};
    int before = 0;
    for (int c = 0; c < static_cast<int>(s->subtitleCounts.size()); ++c) {
        // The chapter is the first whose sections reach past the 0-based index. Subject 1, section
        // 6: chapter 1 ends at 4, which is not above 5, and chapter 2 ends at 12, so the result is
        // chapter 2, section 6 - 4 = 2.
        if (before + s->subtitleCounts[c] > sectionInSubject - 1) {
            return {c + 1, sectionInSubject - before, sectionInSubject};
        }
        before += s->subtitleCounts[c];
    }
    return {};
}

SubjectData::Position SubjectData::positionOfQuestion(int subject, int n) {
    const Subject* s = subjectOf(subject);
    if (!s || n < 1)
        return {};
    int first = 1;
    for (int k = 0; k < static_cast<int>(s->totalQuestions.size()); ++k) {
        // Here first is the number of section k's first question. In subject 1, question 50 is
        // below 41 + 10 and falls in section 4, while question 51 moves on to section 5.
        if (n < first + s->totalQuestions[k])
            return positionOfSection(subject, k + 1);
        first += s->totalQuestions[k];
    }
    return {};
}
