// The fixed curriculum: chapters, sections and question counts of the four subjects. Every screen that
// shows or walks a subject asks it; question numbers and progress keys are defined by its numbering.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Node.h"

// Subject 1 biology, 2 physics, 3 chemistry, 4 earth science. Chapters and sections are 1-based; "section in
// subject" runs over all chapters, "section in chapter" restarts at each chapter.
class SubjectData : public engine::Node {
public:
    // A node a screen keeps alive for its queries; the tables themselves are process-wide and immutable.
    static std::shared_ptr<SubjectData> create();

    // "Title" is a chapter and "subtitle" a section throughout (kept names, see docs/glossary.md).
    // Chapter title; empty when the subject is not 1 to 4.
    std::string getTitle(int subject, int chapter) const;
    // Section title by section in subject; empty when the subject is not 1 to 4.
    std::string getSubTitle(int subject, int sectionInSubject) const;
    // Number of chapters (4, 4, 3, 3); 0 when the subject is not 1 to 4.
    int getTitleCount(int subject) const;
    // Number of sections of a chapter; 0 when the subject is not 1 to 4.
    int getSubtitleCount(int subject, int chapter) const;
    // Number of questions of a section in subject; 0 when the subject is not 1 to 4.
    int getQuestionCount(int subject, int sectionInSubject) const;
    // Kept name, see docs/glossary.md: "question count" here means sections.
    // Number of SECTIONS of the subject (15, 14, 15, 12) — not of questions; 0 when the subject is not 1
    // to 4.
    int getTotalQuestionCount(int subject) const;
    // First question number of a section; the section may be one past its chapter's last (giving the next
    // chapter's first question, or total + 1). 0 when the subject is not 1 to 4.
    int getQuestionStartNum(int subject, int chapter, int sectionInChapter) const;

    // Number of questions of the subject (176, 168, 208, 167); 0 when the subject is not 1 to 4.
    static int questionTotal(int subject);
    // The subject's name: "生物", "物理", "化学" or "地学"; empty when the subject is not 1 to 4.
    static std::string_view subjectName(int subject);

    struct Position {
        int chapter = 0;           // 1-based
        int sectionInChapter = 0;  // 1-based
        int sectionInSubject = 0;  // 1-based
    };
    // Where question number n (1 to total) sits; all zero when n or the subject is out of range.
    static Position positionOfQuestion(int subject, int n);
    // Chapter and section in chapter of a section in subject k (1-based); zeros when out of range.
    static Position positionOfSection(int subject, int sectionInSubject);
};
