// One record of a question file read by name: the twelve comma-separated fields of a question (chapter,
// section, picture, question, the correct answer and three wrong ones, commentary, its picture, time limit,
// record id), counted from 0 here; and the one way to have every record of a subject by question number.
// The two study modes, the chapter menu and the weak-point list all read records through this.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

class QuestionRecord {
public:
    // 0-based positions of the twelve fields of a record (the file's own description counts them from 1).
    enum Field {
        kChapter = 0,
        kSection = 1,
        kQuestionPicture = 2,
        kQuestion = 3,
        kCorrectAnswer = 4,  // the wrong answers follow at 5, 6, 7
        kCommentary = 8,
        kCommentaryPicture = 9,
        kTimeLimit = 10,
        kRecordId = 11,
        kFieldCount = 12,
    };

    // A record with no fields (of a question number without a record).
    QuestionRecord() = default;
    // The record of the text `text`: split at every comma, untrimmed, at most kFieldCount fields kept.
    explicit QuestionRecord(std::string_view text);

    // Whether the record has field `field`.
    bool has(int field) const { return field >= 0 && static_cast<std::size_t>(field) < fields_.size(); }
    // Field `field`'s text; "" when the record has no such field.
    const std::string& text(int field) const;
    // Field `field` read as a number (fieldNumber: leading digits, 0 if none); 0 when absent.
    int number(int field) const;
    // All fields, in order (at most kFieldCount).
    const std::vector<std::string>& fields() const { return fields_; }

private:
    std::vector<std::string> fields_;
};

// Every record of subject `subject`'s question file ("q1" .. "q<questionTotal>"), by question number, as
// text; numbers the file has no record for are left out. A missing file gives an empty table.
std::map<int, std::string> subjectRecords(int subject);
