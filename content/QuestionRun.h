// One question run over a subject's question file: the records loaded by question number, indexed by
// chapter and section, the section a run belongs to, the successor rule that ends a run at the end of its
// section, and the 24 fixed answer orders. Both question scenes (check and test) hold one of these.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/QuestionRecord.h"
#include "content/Section.h"

class QuestionRun {
public:
    // The record fields by name (QuestionRecord::kChapter ... kRecordId, 0-based), also as
    // QuestionRun::kChapter and so on.
    using Field = QuestionRecord::Field;
    using enum QuestionRecord::Field;
    // Number of fixed answer orders (patterns 0 to kPatternCount - 1).
    static constexpr int kPatternCount = 24;

    // An empty run of subject `subject` (1 to 4); the tables stay empty until dataSetUp.
    explicit QuestionRun(int subject = 0) : subjectNum_(subject) {}

    // Loads "question<subject>.txt" and keeps every record under "q1" .. "q<questionTotal>" by number; absent
    // keys are skipped. Clears every table first.
    void dataSetUp();
    // Fills the chapter and section tables from the loaded records (counting records, not keys) and takes
    // each record's id from field 12 where it has one.
    void questionCountSet();

    // Kept name, see docs/glossary.md. For the 0-based section index `num` within the subject: mode 1 its
    // section within its chapter, any other mode its chapter; 1 in both modes when no chapter holds it.
    // Counts the sections of the loaded file, not of the fixed curriculum.
    int checkQuestionSetNum(int num, int mode) const;
    // The section of 0-based index `index` in the subject by checkQuestionSetNum (chapter and section in
    // chapter 1 when no chapter holds it).
    Section sectionOfIndex(int index) const;
    // The question number after currentNum within the run's section (titleNum, subtitleNum); 0 at its end.
    int nextQuestionNum() const;
    // One past the last question number of the run's section, as the successor rule bounds it.
    int sectionEndNum() const;

    // The display slot (0 to 3) of answer `index` (0 = the correct one) in pattern `pattern`; 0 for a
    // pattern outside 0 to 23.
    static int ansShuffle(int pattern, int index);
    // A pattern drawn from the app's random source (a 32-bit value modulo 24).
    static int drawPattern();

    // --- the tables (an absent key reads 0 or "") ---
    // Record text of question number n.
    std::string questionData(int n) const;
    // Record id of question number n (n itself when its record gives none).
    int questionId(int n) const;
    // Question number of the first record of chapter `chapter`.
    int titleStartNum(int chapter) const;
    // Number of sections of chapter `chapter`.
    int titleSubtitleCount(int chapter) const;
    // Question number of the first record of the section `key` ("chapter-section").
    int subtitleStartNum(const std::string& key) const;
    // Number of records of the section `key`.
    int subtitleQuestionCount(const std::string& key) const;
    // Number of chapters indexed.
    int chapterCount() const { return static_cast<int>(titleStartNum_.size()); }
    // Number of records loaded.
    int recordCount() const { return static_cast<int>(questionData_.size()); }

    // The fields of question n's record split at every comma, untrimmed, at most twelve; empty when absent.
    std::vector<std::string> fields(int n) const;
    // Question n's record by field name (no fields when absent).
    QuestionRecord record(int n) const;

    // --- the run ---
    int subjectNum() const { return subjectNum_; }
    // The run's chapter ("title" is a chapter, "subtitle" a section: kept names, see docs/glossary.md).
    int titleNum() const { return titleNum_; }
    // The run's section within its chapter.
    int subtitleNum() const { return subtitleNum_; }
    // Question number of the card on screen.
    int currentNum() const { return currentNum_; }
    void setSubjectNum(int subject) { subjectNum_ = subject; }
    // Places the run in chapter `chapter`, section `section` of that chapter.
    void setSection(int chapter, int section) {
        titleNum_ = chapter;
        subtitleNum_ = section;
    }
    void setCurrentNum(int n) { currentNum_ = n; }
    // The run's section: subject, chapter and section in chapter (its section in subject left 0).
    Section section() const { return {subjectNum_, titleNum_, subtitleNum_, 0}; }
    // The section key "chapter-section" of the run.
    std::string sectionKey() const;
    // First question number of the run's section.
    int sectionStartNum() const { return subtitleStartNum(sectionKey()); }
    // Number of records of the run's section.
    int sectionQuestionCount() const { return subtitleQuestionCount(sectionKey()); }

private:
    int subjectNum_ = 0;
    int titleNum_ = 0;
    int subtitleNum_ = 0;
    int currentNum_ = 0;
    std::map<int, std::string> questionData_;
    std::map<int, int> questionId_;
    std::map<int, int> titleStartNum_;
    std::map<int, int> titleSubtitleCount_;
    std::map<std::string, int> subtitleStartNum_;
    std::map<std::string, int> subtitleQuestionCount_;
};
