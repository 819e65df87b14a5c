// The driver's commands.
#include "hosts/headless/Driver.h"

#include <signal.h>
#include <unistd.h>
#include <fstream>

#include "content/RecordsBackup.h"
#include "hosts/headless/Command.h"
#include "hosts/headless/Headless.h"
#include "hosts/headless/SceneDump.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/host/FileExchange.h"
#include "platform/host/Recorder.h"
#include "platform/host/WallClock.h"
#include "platform/store/Store.h"

namespace headless {

using engine::Director;
using engine::Json;
using engine::TouchPhase;

namespace {

// Carries out script lines one at a time against the shared director, store and recorder. run
// feeds each line to execute, which parses it, checks that its frames fit in the run and switches
// on its kind; the first status other than kOk ends the loop. Touches and keys are only queued on
// the director, and frames are stepped through stepFrames, so a gesture steps between its parts.
// Results are written to out_, while errors go through fail to err_.
Json eventValue(const host::EventValue& v) {
    if (auto b = std::get_if<bool>(&v))
        return Json(*b);
    if (auto i = std::get_if<std::int64_t>(&v))
        return Json(*i);
    if (auto d = std::get_if<double>(&v))
        return Json(*d);
    // The string is what remains after the three tests above. If host::EventValue gained another
    // alternative, this would still compile but throw std::bad_variant_access for it.
    return Json(std::get<std::string>(v));
}

}  // namespace

// Blank and comment lines are counted too, so the number in an error matches the line in the
// script. kQuit is negative and only an internal signal, so it is turned into kOk here and does
// not become an exit status.
int Driver::run(std::istream& in, const std::string& source) {
    source_ = source;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        int status = execute(line, lineNo);
        if (status == kQuit)
            return kOk;
        if (status != kOk)
            return status;
    }
    return kOk;
}

// Relies on source_ and line_ being set beforehand. When execute is called without run, the source
// printed is the default "script". Returning the status lets callers report and leave in one
// statement.
int Driver::fail(int status, const std::string& message) {
    err_ << source_ << ":" << line_ << ": " << message << std::endl;
    return status;
}

void Driver::stepFrames(long long n) {
    for (long long i = 0; i < n; ++i) {
        Director::shared().stepFrame();
        store::Store::shared().flush();  // saves the backend could not take are retried once a frame
    }
}

// The press and the lift are queued in separate frames, so the app runs one frame with the touch
// held down. The two frames are what Command::framesRun counts for a tap.
int Driver::tapAt(float x, float y) {
    auto& d = Director::shared();
    d.queueTouch(TouchPhase::Began, {x, y});
    stepFrames(1);
    d.queueTouch(TouchPhase::Ended, {x, y});
    stepFrames(1);
    return kOk;
}

int Driver::execute(const std::string& line, int lineNo) {
    // Set before parsing, because fail prints it even for a line that does not parse.
    line_ = lineNo;
    auto parsed = parseCommand(line);
    if (const auto* error = std::get_if<CommandError>(&parsed))
        return fail(error->status, error->message);
    const Command& c = std::get<Command>(parsed);
    auto& d = Director::shared();
    // Checked before anything is queued or stepped, so a command that does not fit is refused
    // whole. With one frame left, `step 1` still runs but a tap, which needs two, does not.
    if (c.framesRun() > kMaxRunFrames - d.frame())
        return fail(kBadInput,
                    "the run would pass frame " + std::to_string(kMaxRunFrames) + ", the most it holds");

    switch (c.kind) {
        case Command::Kind::Nothing:
            return kOk;
        case Command::Kind::Step:
            stepFrames(c.frames);
            return kOk;
        case Command::Kind::Touch:
            // No frame runs here: the touch waits for a later command that steps, so a script can
            // place several touches before one `step`.
            d.queueTouch(c.phase, c.from);
            return kOk;
        case Command::Kind::TapAt:
            return tapAt(c.from.x, c.from.y);
        case Command::Kind::TapMatch: {
            // The selector is present for this kind, since parseCommand sets TapMatch only once it
            // has parsed. Having no running scene counts as no match.
            engine::Node* node = d.runningScene() ? c.selector->find(*d.runningScene()) : nullptr;
            if (!node)
                return fail(kNoMatch, "no node matches '" + c.text + "'");
            // The centre is worked out before tapAt steps any frame, and the node is not used
            // afterwards, so the tap may remove it from the scene.
            auto centre = node->worldBoundingBox().center();
            return tapAt(centre.x, centre.y);
        }
        case Command::Kind::Key:
            // Handled in the next frame; a key that presses a button lifts in the frame after, as a tap does.
            d.queueKey(c.press);
            stepFrames(2);
            return kOk;
        case Command::Kind::Drag:
            d.queueTouch(TouchPhase::Began, c.from);
            stepFrames(1);
            for (long long k = 1; k <= c.frames; ++k) {
                // Counting from 1 makes the last move land on the end point, where t is 1. With 4
                // moves from x 0 to 100 the touch passes 25, 50, 75 and 100, and is then lifted at
                // 100 in a frame of its own.
                float t = static_cast<float>(k) / static_cast<float>(c.frames);
                d.queueTouch(TouchPhase::Moved, c.from + (c.to - c.from) * t);
                stepFrames(1);
            }
            d.queueTouch(TouchPhase::Ended, c.to);
            stepFrames(1);
            return kOk;
        case Command::Kind::Dump:
            return dump();
        case Command::Kind::Store:
            return store();
        case Command::Kind::Events:
            return events();
        case Command::Kind::Set:
            return set(c.key, c.value);
        case Command::Kind::Background:
        case Command::Kind::Foreground:
            return lifecycle(c.kind == Command::Kind::Background);
        case Command::Kind::Screenshot:
            return screenshot(c.text);
        case Command::Kind::ExportRecords:
            return exportRecords(c.text);
        case Command::Kind::ImportRecords:
            return importRecords(c.text);
        case Command::Kind::Drop:
            // The read result goes to the app as it is, with any error in it, so a file that
            // cannot be read does not end the run here as it does in importRecords.
            host::FileExchange::shared().deliver(host::readIncoming(c.text));
            return kOk;
        // SIGKILL cannot be caught, so the process ends without closing the store or removing a
        // temporary records folder, unlike `quit`, which returns through run.
        case Command::Kind::Kill:
            ::kill(::getpid(), SIGKILL);
            return kQuit;
        case Command::Kind::Quit:
            return kQuit;
    }
    return kOk;
}

int Driver::dump() {
    out_ << SceneDump::frame().dump() << std::endl;
    return kOk;
}

// Writes one object keyed by record name. The type is written beside the value because a JSON
// number alone would not tell an int 3 from a float 3.
int Driver::store() {
    Json all = Json::object();
    for (const auto& [key, value] : store::Store::shared().all()) {
        Json record = Json::object();
        std::visit(
            [&record](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int32_t>) {
                    record.set("type", "int").set("value", static_cast<int>(v));
                } else if constexpr (std::is_same_v<T, float>) {
                    record.set("type", "float").set("value", v);
                } else if constexpr (std::is_same_v<T, bool>) {
                    record.set("type", "bool").set("value", v);
                } else {
                    record.set("type", "string").set("value", v);
                }
            },
            value);
        if (store::Store::shared().isPending(key))
            record.set("pending", true);  // not taken by the backend yet
        all.set(key, std::move(record));
    }
    out_ << all.dump() << std::endl;
    return kOk;
}

int Driver::events() {
    Json list = Json::array();
    for (const host::Event& e : host::Recorder::shared().take()) {
        Json item = Json::object();
        item.set("frame", e.frame).set("kind", e.kind);
        for (const auto& [name, value] : e.fields)
            item.set(name, eventValue(value));
        list.push(std::move(item));
    }
    out_ << list.dump() << std::endl;
    return kOk;
}

// The setter follows from the type held in the variant, which parseSet chose from the type word of
// the line. The last branch takes whatever is not an int, float or bool, so a new alternative in
// store::Value needs a branch of its own.
int Driver::set(const std::string& key, const store::Value& value) {
    std::visit(
        [&key](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            auto& s = store::Store::shared();
            if constexpr (std::is_same_v<T, std::int32_t>)
                s.setInt(key, v);
            else if constexpr (std::is_same_v<T, float>)
                s.setFloat(key, v);
            else if constexpr (std::is_same_v<T, bool>)
                s.setBool(key, v);
            else
                s.setString(key, v);
        },
        value);
    return kOk;
}

int Driver::lifecycle(bool background) {
    auto* app = engine::Application::current();
    auto& d = Director::shared();
    if (background) {
        // Without a current application the director's loop is stopped or started directly, so the
        // commands still have an effect.
        app ? app->enteredBackground() : d.stopLoop();
    } else {
        app ? app->enteringForeground() : d.startLoop();
    }
    return kOk;
}

int Driver::screenshot(const std::string& file) {
    const FrameWriter& writer = frameWriter();
    // The writer has to be tested before the call, as none may have been installed through
    // setFrameWriter.
    if (!writer)
        return fail(kCannotWrite, "screenshot: this build has no renderer to write '" + file + "'");
    if (!writer(file))
        return fail(kCannotWrite, "cannot write '" + file + "'");
    return kOk;
}

int Driver::exportRecords(const std::string& file) {
    backup::Export made = backup::exportStore(host::WallClock::shared().now());
    std::ofstream outFile(file, std::ios::binary | std::ios::trunc);
    outFile << made.bytes;
    // Closing flushes what is still buffered, so a write that fails late, as on a full disk, shows
    // in the stream state. The one test below then covers opening, writing and closing. An
    // existing file has been truncated by then, even if the write fails.
    outFile.close();
    if (!outFile)
        return fail(kCannotWrite, "cannot write '" + file + "'");
    out_ << Json::object().set("exported", static_cast<std::int64_t>(made.records)).set("file", file).dump()
         << std::endl;
    return kOk;
}

// The file is read and checked in full before importIntoStore is called, so an unreadable or
// refused backup ends with kBadInput before the store is touched. A failure while applying is
// reported as kCannotWrite instead.
int Driver::importRecords(const std::string& file) {
    host::IncomingFile read = host::readIncoming(file);
    if (!read.error.empty())
        return fail(kBadInput, "cannot read '" + file + "': " + read.error);
    auto checked = backup::read(read.bytes, file);
    if (const auto* refusal = std::get_if<backup::Refusal>(&checked))
        return fail(kBadInput, refusal->message);
    // Refers into `checked`, which must stay alive until exportedAt has been printed below.
    const auto& made = std::get<backup::Backup>(checked);
    backup::Applied applied = backup::importIntoStore(made);
    if (!applied.ok)
        return fail(kCannotWrite, file + ": " + applied.error);
    out_ << Json::object()
                .set("imported", static_cast<std::int64_t>(applied.records))
                .set("exportedAt", made.exportedAt)
                .dump()
         << std::endl;
    return kOk;
}

}  // namespace headless
