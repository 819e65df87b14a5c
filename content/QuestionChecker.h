// Checks a question file exactly as the app reads it, reporting every fault as "FILE:LINE: message".
#pragma once

#include <functional>
#include <string>
#include <vector>

struct QuestionFault {
    int line = 0;  // 1-based line of the entry the fault is in; 0 for the file as a whole
    std::string message;
};

// Which pictures exist; the checker asks it for "time%d.png", "question_%d_%d.png" and "comment_%d_%d.png".
using AssetExists = std::function<bool(const std::string& name)>;

// Every fault of `text` read as the question file of `subject` (1 to 4).
std::vector<QuestionFault> checkQuestionText(const std::string& text, int subject, const AssetExists& exists);

// `lumora --check-questions [--assets DIR] FILE...`: 0 when every file is sound, 1 when any fault was
// reported, 2 for a usage error or an unreadable file.
int checkQuestionsMain(const std::vector<std::string>& args, const std::string& defaultAssets);
