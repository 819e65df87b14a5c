// The question-file grammar, exactly as every screen reads it.
#include "content/QuestionFile.h"

#include <climits>

#include "platform/files/FileUtils.h"
#include "platform/host/Log.h"

namespace {

// Turns question-file text into a table of records and cuts records into fields and numbers.
// DataList reads the asset, cuts it at ';' and cuts each entry at '=' through splitData, while
// recordFieldViews and fieldNumber take a single record apart. The view functions do the cutting
// and the string versions copy their results, so both give the same pieces.
std::string_view trimmed(std::string_view text, std::string_view set) {
    const auto first = text.find_first_not_of(set);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(set);
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string trimData(std::string_view text, std::string_view set) {
    return std::string(trimmed(text, set));
}

// "a;; ;b" cut at ';' gives "a", "" and "b": the zero-length piece is dropped, while the lone
// space is kept and trimmed to empty.
std::vector<std::string_view> splitDataViews(std::string_view text, std::string_view delimiter) {
    std::vector<std::string_view> pieces;
    if (delimiter.empty()) {
        if (!text.empty())
            pieces.push_back(trimmed(text, kTrimSet));
        return pieces;
    }
    const char d = delimiter.front();
    std::string_view rest = text;
    for (auto p = rest.find(d); p != std::string_view::npos; p = rest.find(d)) {
        if (p > 0)
            pieces.push_back(trimmed(rest.substr(0, p), kTrimSet));
        rest.remove_prefix(p + 1);
    }
    if (!rest.empty())
        pieces.push_back(trimmed(rest, kTrimSet));
    return pieces;
}

std::vector<std::string> splitData(std::string_view text, std::string_view delimiter) {
    const std::vector<std::string_view> views = splitDataViews(text, delimiter);
    return {views.begin(), views.end()};
}

std::map<std::string, std::string> DataList(int fileNumber, std::string_view /*unused*/) {
    // One table for the process, refilled on every load; callers keep the copy they are given.
    static std::map<std::string, std::string> table;
    host::logf("main", "level open%d", fileNumber);
    table.clear();
    auto& fu = files::FileUtils::shared();
    fu.addSearchPath("data");
    const std::string text = fu.readText("question" + std::to_string(fileNumber) + ".txt");
    for (const std::string& entry : splitData(text, ";")) {
        std::vector<std::string> parts = splitData(entry, "=");
        // Entries with fewer than two parts are skipped and parts past the second are ignored.
        // emplace leaves an existing key alone, so the first of two equal keys wins.
        if (parts.size() >= 2)
            table.emplace(std::move(parts[0]), std::move(parts[1]));
    }
    return table;
}

// There is one field more than there are commas: "1,,3" gives three fields, and an empty value
// gives one empty field.
std::vector<std::string_view> recordFieldViews(std::string_view value) {
    std::vector<std::string_view> fields;
    fields.reserve(12);  // a sound record's fields
    std::size_t start = 0;
    while (true) {
        const auto comma = value.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(value.substr(start));
            return fields;
        }
        fields.push_back(value.substr(start, comma - start));
        start = comma + 1;
    }
}

std::vector<std::string> recordFields(std::string_view value) {
    const std::vector<std::string_view> views = recordFieldViews(value);
    return {views.begin(), views.end()};
}

// "30s" gives 30, while "-5" and "abc" give 0 because they do not start with a digit.
int fieldNumber(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t'))
        ++i;
    long long n = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        n = n * 10 + (field[i] - '0');
        // Testing after each digit keeps n small enough for the next multiplication by 10 to fit a
        // long long.
        if (n > INT_MAX)
            return INT_MAX;  // a runaway digit string saturates instead of overflowing
    }
    return static_cast<int>(n);
}
