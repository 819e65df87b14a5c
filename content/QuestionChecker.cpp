// The question-file checker: the reader's grammar replayed with positions, plus the curriculum's rules.
#include "content/QuestionChecker.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "content/AssetFolders.h"
#include "content/QuestionFile.h"
#include "content/SubjectData.h"
#include "platform/files/FileUtils.h"

namespace {

// Cuts a question file into entries, tests them against the record layout, the curriculum and the
// picture files, and collects the faults with their lines. checkQuestionsMain takes the subject
// from each file name, reads the file and passes its text to checkQuestionText. That function
// finds entries, keys and duplicates, and hands the first record of each question number to a
// Checker, which gathers the fault list until take() moves it out. Cutting at '=' and ',' and
// reading numbers go through the reader's functions in QuestionFile, so a change there also
// changes what is reported here.
constexpr int kFieldCount = 12;
// Field numbers (1-based) that hold integers; the others are texts.
bool isNumericField(int field) {
    return field <= 3 || field >= 10;
}

// Signs, spaces and the empty string are all refused, so " 5" is reported as a fault although
// fieldNumber would read it as 5.
bool allDigits(std::string_view s) {
    if (s.empty())
        return false;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// The value of a string of decimal digits, or nothing when it is not one or does not fit an int.
std::optional<int> decimal(std::string_view digits) {
    int value = 0;
    if (!allDigits(digits))
        return std::nullopt;
    // from_chars signals a value too large for int through its error code, so "99999999999" yields
    // nothing rather than a wrapped number.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// The question number of a key "q<N>" (N without leading zeros), or nothing.
std::optional<int> questionNumber(std::string_view key) {
    // The zero test rules out both "q0" and "q07": records are looked up under "q" plus the plain
    // number, so a padded key would not be found.
    if (key.size() < 2 || key[0] != 'q' || key[1] == '0')
        return std::nullopt;
    return decimal(key.substr(1));
}

// The subject of a path ending in "question<N>.txt", or nothing.
std::optional<int> subjectOfPath(std::string_view path) {
    constexpr std::string_view kStem = "question", kSuffix = ".txt";
    if (path.size() < kSuffix.size() || path.substr(path.size() - kSuffix.size()) != kSuffix)
        return std::nullopt;
    path.remove_suffix(kSuffix.size());
    std::size_t digits = 0;
    // Counts digits back from the end, so a folder in front does not matter: "data/question3.txt"
    // has one digit and a stem ending in "question", which gives 3. With no digits, decimal()
    // refuses the empty string.
    while (digits < path.size() && path[path.size() - 1 - digits] >= '0' &&
           path[path.size() - 1 - digits] <= '9')
        ++digits;
    const std::string_view stem = path.substr(0, path.size() - digits);
    if (stem.size() < kStem.size() || stem.substr(stem.size() - kStem.size()) != kStem)
        return std::nullopt;
    return decimal(path.substr(path.size() - digits));
}

// Line number of each byte offset, by counting line feeds once.
class LineIndex {
public:
    explicit LineIndex(const std::string& text) {
        // Offsets are stored in rising order, which the binary search in lineOf depends on.
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n')
                breaks_.push_back(i);
        }
    }
    int lineOf(std::size_t offset) const {
        return static_cast<int>(std::upper_bound(breaks_.begin(), breaks_.end(), offset) - breaks_.begin()) +
               1;
    }

private:
    std::vector<std::size_t> breaks_;
};

// Probes upward from time0.png and stops at the first gap, so pictures beyond a gap do not count.
// With time0.png missing the result is -1, and checkRecord then faults every time limit.
int largestTimePicture(const AssetExists& exists) {
    int largest = -1;
    std::string name;  // one buffer for every name asked
    for (int n = 0; n <= 600; ++n) {
        name.assign("time").append(std::to_string(n)).append(".png");
        if (!exists(name))
            break;
        largest = n;
    }
    return largest;
}

// Holds the faults of one file. It keeps only a reference to the picture test, which must
// therefore outlive the checker.
class Checker {
public:
    Checker(int subject, const AssetExists& exists) : subject_(subject), exists_(exists) {}

    void checkRecord(int line, int number, std::string_view value) {
        const std::vector<std::string_view> fields = recordFieldViews(value);
        // The steps below index all twelve fields, and a stray comma shifts the ones after it, so
        // a record with another count gets this one fault and no more.
        if (fields.size() != kFieldCount) {
            add(line, "q" + std::to_string(number) + " has " + std::to_string(fields.size()) +
                          " fields, expected 12" +
                          (fields.size() > kFieldCount ? " (a ',' inside a text?)" : ""));
            return;
        }
        // Slot 0 stays unused so that n[f] matches the field numbers used in the messages.
        std::vector<int> n(kFieldCount + 1, 0);
        for (int f = 1; f <= kFieldCount; ++f) {
            const std::string_view text = fields[f - 1];
            if (isNumericField(f)) {
                if (!allDigits(text))
                    add(line, "field " + std::to_string(f) + " is not a number: '" + std::string(text) + "'");
                // Filled in even after a fault, with the value the app would read: "30s" is
                // reported as not a number and is still range-checked as 30.
                n[f] = fieldNumber(text);
            } else if (!text.empty() && (kTrimSet.find(text.front()) != std::string_view::npos ||
                                         kTrimSet.find(text.back()) != std::string_view::npos)) {
                // The reader trims only the ends of the whole value, so a space or quote next to
                // an inner comma would stay in the text.
                add(line, "field " + std::to_string(f) + " starts or ends with a space or a quote");
            }
        }
        if (fields[3].empty())
            add(line, "the question text (field 4) is empty");
        if (fields[4].empty())
            add(line, "the correct answer (field 5) is empty");
        const auto pos = SubjectData::positionOfQuestion(subject_, number);
        if (n[1] != pos.chapter || n[2] != pos.sectionInChapter) {
            add(line, "chapter and section " + std::to_string(n[1]) + "-" + std::to_string(n[2]) + " but q" +
                          std::to_string(number) + " belongs to " + std::to_string(pos.chapter) + "-" +
                          std::to_string(pos.sectionInChapter));
        }
        if (n[12] != number)
            add(line, "ID " + std::to_string(n[12]) + " differs from the question number " +
                          std::to_string(number));
        if (n[11] < 1 || n[11] > largestTime()) {
            add(line,
                "time limit " + std::to_string(n[11]) + " outside 1 to " + std::to_string(largestTime()));
        }
        checkPicture(line, "question", n[3]);
        checkPicture(line, "comment", n[10]);
    }

    void add(int line, std::string message) { faults_.push_back({line, std::move(message)}); }
    void reserve(std::size_t faults) { faults_.reserve(faults); }
    // Moves the list out, so it has to be the last call on a checker.
    std::vector<QuestionFault> take() { return std::move(faults_); }

private:
    // The probing may ask for hundreds of names, so it runs on first use and the result is kept
    // for the later records.
    int largestTime() {
        if (!largest_)
            largest_ = largestTimePicture(exists_);
        return *largest_;
    }
    void checkPicture(int line, const char* kind, int number) {
        // 0 means no picture. An empty or non-numeric field also reads as 0, and checkRecord has
        // already reported it by then.
        if (number == 0)
            return;
        const std::string name =
            std::string(kind) + "_" + std::to_string(subject_) + "_" + std::to_string(number) + ".png";
        if (!exists_(name))
            add(line, "picture " + name + " does not exist");
    }

    int subject_;
    const AssetExists& exists_;
    std::optional<int> largest_;
    std::vector<QuestionFault> faults_;
};

}  // namespace

std::vector<QuestionFault> checkQuestionText(const std::string& text, int subject,
                                             const AssetExists& exists) {
    Checker checker(subject, exists);
    const int total = SubjectData::questionTotal(subject);
    // A total of 0 marks an unknown subject, as "question7.txt" would give. Returning here means
    // no question position is looked up for it.
    if (total == 0) {
        checker.add(0, "no subject " + std::to_string(subject) +
                           " (the file must be named question1.txt to question4.txt)");
        return checker.take();
    }
    const LineIndex lines(text);
    std::vector<int> firstLine(static_cast<std::size_t>(total) + 1, 0);  // by question number; 0: none yet
    checker.reserve(static_cast<std::size_t>(total));                    // room for a missing key each

    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        // Text after the last ';' is an entry too, and the loop ends once it has been handled.
        if (end == std::string::npos)
            end = text.size();
        const std::string_view entry = std::string_view(text).substr(start, end - start);
        const auto firstChar = entry.find_first_not_of(kTrimSet);
        if (firstChar != std::string::npos) {
            // An entry starts right behind the previous ';', often still on the line above, so the
            // line is taken from its first character that is not trimmed away.
            const int line = lines.lineOf(start + firstChar);
            const std::vector<std::string_view> parts = splitDataViews(entry, "=");
            const std::optional<int> key = parts.size() < 2 ? std::nullopt : questionNumber(parts[0]);
            if (parts.size() < 2) {
                checker.add(line, "text without '=' is ignored (a ';' inside a text?)");
            } else if (!key || *key > total) {
                checker.add(line, "key '" + std::string(parts[0]) + "' is not one of q1 to q" +
                                      std::to_string(total));
            } else {
                const int number = *key;
                // The reader keeps only the second part, so anything after a further '=' is lost.
                // The record is still checked on that second part.
                if (parts.size() > 2)
                    checker.add(line, "'=' inside the value of q" + std::to_string(number));
                int& first = firstLine[static_cast<std::size_t>(number)];
                // DataList keeps the first of two equal keys, so the fields of a repeat are not
                // checked. The line is stored before the record is checked, so a faulty record
                // still counts as present.
                if (first != 0) {
                    checker.add(line, "duplicate key q" + std::to_string(number) + " (first on line " +
                                          std::to_string(first) + "; the first wins)");
                } else {
                    first = line;
                    checker.checkRecord(line, number, parts[1]);
                }
            }
        }
        if (end == text.size())
            break;
        start = end + 1;
    }
    // Runs after the whole text has been read, so missing keys come last in the list, in number
    // order.
    for (int n = 1; n <= total; ++n) {
        if (firstLine[static_cast<std::size_t>(n)] == 0) {
            std::string message = "missing key q";
            message += std::to_string(n);
            checker.add(0, std::move(message));
        }
    }
    return checker.take();
}

int checkQuestionsMain(const std::vector<std::string>& args, const std::string& defaultAssets) {
    std::string assets = defaultAssets;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--assets") {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "lumora: --assets needs a folder\n");
                return 2;
            }
            // Steps over the folder name so that it is not taken for a question file. If the
            // option is repeated, the last folder counts.
            assets = args[++i];
        } else {
            paths.push_back(args[i]);
        }
    }
    if (paths.empty()) {
        std::fprintf(stderr, "usage: lumora --check-questions [--assets DIR] FILE...\n");
        return 2;
    }
    auto& fu = files::FileUtils::shared();
    fu.setAssetRoot(assets);
    for (std::string_view folder : kAssetFolders)
        fu.addSearchPath(folder);
    const AssetExists exists = [&fu](const std::string& name) { return fu.exists(name); };

    // The status only rises: a fault turns 0 into 1, an unusable file sets 2, and later files
    // cannot lower it. The loop goes on after either, so one bad file does not hide the faults of
    // the rest.
    int status = 0;
    for (const std::string& path : paths) {
        const std::optional<int> subject = subjectOfPath(path);
        if (!subject) {
            std::fprintf(stderr, "%s: the file name must be question<subject>.txt\n", path.c_str());
            status = 2;
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
            status = 2;
            continue;
        }
        std::ostringstream buf;
        // An empty file puts buf into a failed state, but str() still returns "", and every key is
        // then reported missing.
        buf << in.rdbuf();
        for (const QuestionFault& f : checkQuestionText(buf.str(), *subject, exists)) {
            std::printf("%s:%d: %s\n", path.c_str(), f.line, f.message.c_str());
            if (status == 0)
                status = 1;
        }
    }
    return status;
}
