// What every screen does the same way: lay itself out against the visible area, cover it with a
// background, play the tap sound, and leave for another screen with the standard fade.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Node.h"
#include "platform/engine/Size.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Vec2.h"
#include "screens/common/Navigation.h"

namespace kit {

// The sound every button tap plays.
inline constexpr const char* kTapSound = "bubble.mp3";

// The part of the design space the frame shows: its lower-left corner and its size, in points.
struct VisibleArea {
    engine::Vec2 origin;
    engine::Size size;
    // The centre of the visible area.
    engine::Vec2 centre() const { return {origin.x + size.width / 2, origin.y + size.height / 2}; }
    // The y of the visible area's top edge.
    float top() const { return origin.y + size.height; }
    // The x of the visible area's right edge.
    float right() const { return origin.x + size.width; }
};

// The visible area of the running director's metrics.
VisibleArea visibleArea();

// Adds a sprite of `image` to `layer` at z-order `z`, centred on the visible area and scaled by the factor
// at which it covers the whole of it; returns the sprite (owned by `layer`). Its scale is the screen scale.
engine::Sprite* addCoverBackground(engine::Node& layer, std::string_view image, int z = 0);

// The printf pattern `pattern` of %d conversions filled with `a` (and `b`): a picture name, a count, a
// label's text (at most 63 bytes).
std::string numbered(const char* pattern, int a);
std::string numbered(const char* pattern, int a, int b);

// Plays the tap sound once.
void playTap();

// Replaces the running scene by a new scene of `to` with the standard fade. When the build has no such
// screen, or it cannot be built, the running scene stays (one log line). Returns whether a scene was asked
// for.
bool leaveFor(Destination to);

// The back button's gap from the visible area's right edge, in points at the screen scale: its picture
// stands wholly inside the frame.
inline constexpr float kBackInset = 4.0f;

// The least touch area of a button, in points: 44 CSS pixels on a phone 640 CSS pixels tall (the visible
// height is 320 points), and more than 44 on every taller or larger screen.
inline constexpr float kMinTouchPoints = 22.0f;

// Gives every button (menu item or image button) under `root` a touch margin around its picture that makes
// its touch area at least kMinTouchPoints in each direction at its place now, keeping the picture's size;
// a margin is cut short where it would reach a neighbouring button's touch area. Call once the screen is
// laid out.
void fitTouchTargets(engine::Node& root);

// The way back to the top screen every screen offers: the tap sound, "fromMenu" = 1, then leaveFor(Top).
void backToTop();

}  // namespace kit
