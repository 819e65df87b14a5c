// One driver command read from its script line, before anything is carried out: every bad line is refused
// here with its usage text, so the driver only ever acts on commands whose every number is in range.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "hosts/headless/Selector.h"
#include "platform/engine/Key.h"
#include "platform/engine/Touch.h"
#include "platform/engine/Vec2.h"
#include "platform/store/Store.h"

namespace headless {

// The most frames a run may count: frame numbers stay exact in the driver's JSON, whose numbers are
// doubles (every whole number up to 2^53 is one).
inline constexpr long long kMaxRunFrames = 1LL << 53;

// A command read from its line: its kind, and the fields that kind names.
struct Command {
    enum class Kind {
        Nothing,   // a blank or comment line
        Step,      // `step N` and `wait S`: `frames` frames
        Touch,     // `down`, `move`, `up`: `phase` at `from`
        TapAt,     // `tap X Y` at `from`
        TapMatch,  // `tap SELECTOR`: `selector`, written as `text`
        Drag,      // `drag`: `from` to `to` in `frames` moves
        Key,       // `key NAME`: `press`
        Dump,
        Store,
        Events,
        Set,  // `key` set to `value`
        Background,
        Foreground,
        Screenshot,     // to the file `text`
        ExportRecords,  // `export-records FILE`: every record as a backup file `text`
        ImportRecords,  // `import-records FILE`: the backup file `text` replaces every record, no dialog
        Drop,           // `drop FILE`: the file `text` handed to the app as a window takes a dropped file
        Kill,
        Quit,
    };

    Kind kind = Kind::Nothing;
    long long frames = 0;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    engine::Vec2 from, to;
    std::optional<Selector> selector;
    engine::KeyPress press;
    std::string text;
    std::string key;
    store::Value value;

    // The app frames the command runs (each step, tap and drag counts its own).
    long long framesRun() const;
};

// Why a line is not a command: the exit status and the message printed after "SOURCE:LINE: ".
struct CommandError {
    int status = 2;
    std::string message;
};

// The command of one script line (a trailing carriage return ignored), or why it is not one.
std::variant<Command, CommandError> parseCommand(const std::string& line);

}  // namespace headless
