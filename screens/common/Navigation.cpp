// The table of scene makers, and the one log line for a destination the build does not have.
#include "screens/common/Navigation.h"

#include <string>

#include "platform/host/Log.h"

namespace {
// The enumerator's value is the array index, so the destinations must stay contiguous from 0 with
// Info last: Info is 6, which gives the table 7 slots.
std::size_t slot(Destination to) {
    return static_cast<std::size_t>(to);
}
}  // namespace

Navigation& Navigation::shared() {
    // Constructed on the first call, so the table is ready even for code that runs during static
    // initialisation.
    static Navigation table;
    return table;
}

void Navigation::set(Destination to, SceneMaker maker) {
    makers_[slot(to)] = std::move(maker);
}

bool Navigation::has(Destination to) const {
    return static_cast<bool>(makers_[slot(to)]);
}

std::shared_ptr<engine::Scene> Navigation::make(Destination to) const {
    const auto& maker = makers_[slot(to)];
    // Calling an empty std::function throws, so the missing maker has to be caught before the
    // call.
    if (!maker) {
        host::log(host::LogLevel::Info, "navigation",
                  "the " + std::string(name(to)) + " screen is not part of this build yet");
        return nullptr;
    }
    auto scene = maker();
    if (!scene)
        host::log(host::LogLevel::Warn, "navigation",
                  "the " + std::string(name(to)) + " screen could not be built");
    return scene;
}

void Navigation::clear() {
    for (auto& maker : makers_)
        maker = nullptr;
}

std::string_view Navigation::name(Destination to) {
    // There is no default case, which lets compiler warnings point out a destination added without
    // a name; the final return covers values outside the enumeration.
    switch (to) {
        case Destination::Top:
            return "top";
        case Destination::Menu:
            return "menu";
        case Destination::Check:
            return "check";
        case Destination::Test:
            return "test";
        case Destination::List:
            return "weak-point list";
        case Destination::Setting:
            return "settings";
        case Destination::Info:
            return "information";
    }
    return "unknown";
}
