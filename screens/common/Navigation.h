// Screens never include each other: each leaves through this table of scene makers, which start-up fills
// with the screens the build has. A destination with no maker is simply not reachable yet.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/engine/Scene.h"

// Every screen a button can lead to.
enum class Destination { Top, Menu, Check, Test, List, Setting, Info };

class Navigation {
public:
    // Builds a new scene for its destination; may return null when the screen cannot be built.
    using SceneMaker = std::function<std::shared_ptr<engine::Scene>()>;

    // The app's one table (a process-wide value, filled once by start-up, read by every screen).
    static Navigation& shared();

    // Sets (or, with an empty maker, removes) the maker of `to`.
    void set(Destination to, SceneMaker maker);
    // Whether `to` has a maker.
    bool has(Destination to) const;
    // A new scene for `to`; null with one log line when `to` has no maker or its maker built nothing.
    std::shared_ptr<engine::Scene> make(Destination to) const;
    // Removes every maker.
    void clear();

    // The destination's name, for log lines ("menu", "check", ...).
    static std::string_view name(Destination to);

private:
    static constexpr std::size_t kCount = static_cast<std::size_t>(Destination::Info) + 1;
    std::array<SceneMaker, kCount> makers_{};
};
