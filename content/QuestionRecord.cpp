// Reading question records by field name.
#include "content/QuestionRecord.h"

#include "content/QuestionFile.h"
#include "content/SubjectData.h"

// Cuts a record's text into at most twelve fields and serves them by position, an absent one
// reading as "" or 0; subjectRecords collects a subject's record texts by question number.
QuestionRecord::QuestionRecord(std::string_view text) : fields_(recordFields(text)) {
    if (fields_.size() > kFieldCount)
        fields_.resize(kFieldCount);
}

const std::string& QuestionRecord::text(int field) const {
    // Static because text() returns a reference, which must stay valid after the call.
    static const std::string kNone;
    return has(field) ? fields_[static_cast<std::size_t>(field)] : kNone;
}

int QuestionRecord::number(int field) const {
    return fieldNumber(text(field));
}

std::map<int, std::string> subjectRecords(int subject) {
    std::map<int, std::string> records;
    const auto file = DataList(subject);
    const int total = SubjectData::questionTotal(subject);
    for (int n = 1; n <= total; ++n) {
        const auto it = file.find("q" + std::to_string(n));
        if (it != file.end())
            records[n] = it->second;
    }
    return records;
}
