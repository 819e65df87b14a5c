// The driver's commands.
#include "hosts/headless/Driver.h"

#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "hosts/headless/Headless.h"
#include "hosts/headless/SceneDump.h"
#include "hosts/headless/Selector.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/Key.h"
#include "platform/host/Recorder.h"
#include "platform/store/Store.h"

namespace headless {

using engine::Director;
using engine::Json;
using engine::TouchPhase;

namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// The text after the first `count` words and the single space that follows them.
std::string restAfter(const std::string& line, int count) {
    std::size_t i = 0;
    for (int w = 0; w < count; ++w) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
    }
    if (i < line.size())
        ++i;
    return line.substr(std::min(i, line.size()));
}

bool toFloat(const std::string& s, float& out) {
    if (s.empty())
        return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

bool toLong(const std::string& s, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

Json eventValue(const host::EventValue& v) {
    if (auto b = std::get_if<bool>(&v))
        return Json(*b);
    if (auto i = std::get_if<std::int64_t>(&v))
        return Json(*i);
    if (auto d = std::get_if<double>(&v))
        return Json(*d);
    return Json(std::get<std::string>(v));
}

}  // namespace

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

int Driver::tapAt(float x, float y) {
    auto& d = Director::shared();
    d.queueTouch(TouchPhase::Began, {x, y});
    stepFrames(1);
    d.queueTouch(TouchPhase::Ended, {x, y});
    stepFrames(1);
    return kOk;
}

int Driver::execute(const std::string& rawLine, int lineNo) {
    line_ = lineNo;
    std::string line = rawLine;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    auto w = words(line);
    if (w.empty() || w[0][0] == '#')
        return kOk;
    const std::string& cmd = w[0];
    auto& d = Director::shared();
    auto usage = [&](const char* form) { return fail(kBadInput, "usage: " + std::string(form)); };

    if (cmd == "step" || cmd == "wait") {
        long long n = 0;
        float s = 0;
        if (w.size() != 2)
            return usage(cmd == "step" ? "step N" : "wait SECONDS");
        if (cmd == "step" && (!toLong(w[1], n) || n < 0))
            return usage("step N (a whole number >= 0)");
        if (cmd == "wait") {
            if (!toFloat(w[1], s) || s < 0)
                return usage("wait SECONDS (a number >= 0)");
            n = std::llround(static_cast<double>(s) * 60.0);
        }
        stepFrames(n);
        return kOk;
    }
    if (cmd == "down" || cmd == "move" || cmd == "up") {
        float x = 0, y = 0;
        if (w.size() != 3 || !toFloat(w[1], x) || !toFloat(w[2], y))
            return usage((cmd + " X Y").c_str());
        d.queueTouch(cmd == "down"   ? TouchPhase::Began
                     : cmd == "move" ? TouchPhase::Moved
                                     : TouchPhase::Ended,
                     {x, y});
        return kOk;
    }
    if (cmd == "tap") {
        float x = 0, y = 0;
        if (w.size() == 3 && toFloat(w[1], x) && toFloat(w[2], y))
            return tapAt(x, y);
        std::string text = restAfter(line, 1);
        auto sel = Selector::parse(text);
        if (!sel)
            return usage("tap X Y | tap tag=N | tap image=NAME | tap text=TEXT [#K]");
        engine::Node* node = d.runningScene() ? sel->find(*d.runningScene()) : nullptr;
        if (!node)
            return fail(kNoMatch, "no node matches '" + text + "'");
        auto c = node->worldBoundingBox().center();
        return tapAt(c.x, c.y);
    }
    if (cmd == "key") {
        if (w.size() != 2)
            return usage("key NAME");
        auto press = engine::parseKey(w[1]);
        if (!press)
            return fail(kBadInput,
                        "unknown key '" + w[1] + "'; the keys are " + std::string(engine::keyNames()));
        // Handled in the next frame; a key that presses a button lifts in the frame after, as a tap does.
        d.queueKey(*press);
        stepFrames(2);
        return kOk;
    }
    if (cmd == "drag") {
        float v[4];
        long long n = 0;
        bool ok = w.size() == 6 && toLong(w[5], n) && n >= 1;
        for (int i = 0; ok && i < 4; ++i)
            ok = toFloat(w[i + 1], v[i]);
        if (!ok)
            return usage("drag X1 Y1 X2 Y2 N (N >= 1)");
        engine::Vec2 from{v[0], v[1]}, to{v[2], v[3]};
        d.queueTouch(TouchPhase::Began, from);
        stepFrames(1);
        for (long long k = 1; k <= n; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(n);
            d.queueTouch(TouchPhase::Moved, from + (to - from) * t);
            stepFrames(1);
        }
        d.queueTouch(TouchPhase::Ended, to);
        stepFrames(1);
        return kOk;
    }
    if (cmd == "dump")
        return w.size() == 1 ? dump() : usage("dump");
    if (cmd == "store")
        return w.size() == 1 ? store() : usage("store");
    if (cmd == "events")
        return w.size() == 1 ? events() : usage("events");
    if (cmd == "set")
        return set(w, line);
    if (cmd == "background" || cmd == "foreground") {
        return w.size() == 1 ? lifecycle(cmd == "background") : usage(cmd.c_str());
    }
    if (cmd == "screenshot") {
        std::string file = restAfter(line, 1);
        if (file.empty())
            return usage("screenshot FILE");
        return screenshot(file);
    }
    if (cmd == "kill") {
        ::kill(::getpid(), SIGKILL);
        return kQuit;
    }
    if (cmd == "quit")
        return kQuit;
    return fail(kBadInput, "unknown command '" + cmd + "'");
}

int Driver::dump() {
    out_ << SceneDump::frame().dump() << std::endl;
    return kOk;
}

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
                    record.set("type", "float").set("value", static_cast<double>(v));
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

int Driver::set(const std::vector<std::string>& w, const std::string& line) {
    const char* form = "set KEY int|float|bool|string VALUE";
    if (w.size() < 3)
        return fail(kBadInput, std::string("usage: ") + form);
    const std::string& key = w[1];
    const std::string& type = w[2];
    auto& s = store::Store::shared();
    if (type == "string") {
        s.setString(key, restAfter(line, 3));
        return kOk;
    }
    if (w.size() != 4)
        return fail(kBadInput, std::string("usage: ") + form);
    const std::string& v = w[3];
    if (type == "int") {
        std::int32_t i = 0;
        auto r = std::from_chars(v.data(), v.data() + v.size(), i);
        if (r.ec != std::errc() || r.ptr != v.data() + v.size())
            return fail(kBadInput, "not an int: '" + v + "'");
        s.setInt(key, i);
    } else if (type == "float") {
        float f = 0;
        if (!toFloat(v, f))
            return fail(kBadInput, "not a float: '" + v + "'");
        s.setFloat(key, f);
    } else if (type == "bool") {
        if (v != "true" && v != "false")
            return fail(kBadInput, "a bool is true or false, not '" + v + "'");
        s.setBool(key, v == "true");
    } else {
        return fail(kBadInput, "unknown type '" + type + "'; " + form);
    }
    return kOk;
}

int Driver::lifecycle(bool background) {
    auto* app = engine::Application::current();
    auto& d = Director::shared();
    if (background) {
        app ? app->enteredBackground() : d.stopLoop();
    } else {
        app ? app->enteringForeground() : d.startLoop();
    }
    return kOk;
}

int Driver::screenshot(const std::string& file) {
    const FrameWriter& writer = frameWriter();
    if (!writer)
        return fail(kCannotWrite, "screenshot: this build has no renderer to write '" + file + "'");
    if (!writer(file))
        return fail(kCannotWrite, "cannot write '" + file + "'");
    return kOk;
}

}  // namespace headless
