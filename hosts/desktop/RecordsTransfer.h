// The desktop's side of carrying records between devices: exports go into the user's documents folder,
// files dropped onto the window are offered for import, and `lumora --export-records FILE` /
// `lumora --import-records FILE` do the same from the command line.
#pragma once

#include <string>
#include <vector>

#include "platform/host/FileExchange.h"

namespace desktop {

// The user's documents folder: `xdg-user-dir DOCUMENTS`, else XDG_DOCUMENTS_DIR in
// $XDG_CONFIG_HOME/user-dirs.dirs (or ~/.config/user-dirs.dirs), else the home folder; only an existing
// folder counts. Empty when none is known.
std::string documentsFolder();

// Writes `bytes` as a new file `name` in `folder` (a "-2", "-3"... before the extension where the name is
// taken), fsynced before it returns; `where` is its path.
host::ExportOutcome saveInto(const std::string& folder, const std::string& name, const std::string& bytes);

// Installs the window's exporter (into documentsFolder()) and its answer to "pick a file": drop one on the
// window.
void installFileExchange();

// `lumora --export-records FILE [--data-dir DIR]` or `lumora --import-records FILE [--data-dir DIR]`: one
// line of output; 0 when done, 1 when the file was refused (the store unchanged), 2 for a usage error, a file
// that cannot be read or written, or records that cannot be replaced.
int recordsCommandMain(const std::vector<std::string>& args);

}  // namespace desktop
