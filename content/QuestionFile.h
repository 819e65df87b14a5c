// Reading the question files "question%d.txt": entries cut at ";", key and value cut at "=", trimmed of
// spaces, control whitespace and quotes; a record is twelve comma-separated fields.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// The characters every entry and part is trimmed of: space, \t, \v, \r, \n, double and single quote.
inline constexpr std::string_view kTrimSet = " \t\v\r\n\"'";

// The text without leading and trailing characters from `set`.
std::string trimData(std::string_view text, std::string_view set);

// Pieces of `text` between occurrences of the one-character `delimiter`, each trimmed with kTrimSet. A piece
// of length 0 before a delimiter is dropped; a piece that trims to empty is kept.
std::vector<std::string> splitData(std::string_view text, std::string_view delimiter);
// The same pieces as views into `text`, which must outlive them: no copy per piece.
std::vector<std::string_view> splitDataViews(std::string_view text, std::string_view delimiter);

// Loads "question<fileNumber>.txt" through the asset search folders (appending "data" to them) into a fresh
// key-to-record table and returns a copy; a missing file gives an empty table. The second argument is unused.
std::map<std::string, std::string> DataList(int fileNumber, std::string_view unused = {});

// The fields of a record value, split at every "," with empty fields kept and nothing trimmed.
std::vector<std::string> recordFields(std::string_view value);
// The same fields as views into `value`, which must outlive them: no copy per field.
std::vector<std::string_view> recordFieldViews(std::string_view value);

// A numeric field as the app reads it: leading spaces skipped, digits up to the first non-digit, 0 if none.
int fieldNumber(std::string_view field);
