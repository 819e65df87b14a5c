// The buttons of a screen's frame that the study screens place the same way: a button alone in a menu of
// its own, the title bar's back and weak-point-list pair, and the full-screen touch guard.
#pragma once

#include <string>

#include "platform/engine/MenuItem.h"
#include "platform/engine/Node.h"

// Adds to `layer`, at z-order `z`, a menu at the origin (tagged `menuTag`) holding one image item of the
// pictures `normal` and `pressed` that calls `callback`; returns the item (owned through the menu).
engine::MenuItem* addSoloButton(engine::Node& layer, const std::string& normal, const std::string& pressed,
                                int z, engine::MenuItem::Callback callback,
                                int menuTag = engine::Node::kNoTag);

// The title bar's two buttons: back ("btn_back2.png", at the visible area's top right corner) and the
// weak-point list ("btn_check3.png", left of it). The back button's touch area is at least
// leastTouchSide() square, reaching left of its picture; the list button ends where it starts.
struct TitleBarButtons {
    engine::MenuItem* back;
    engine::MenuItem* list;
};
// Adds the pair to `layer` at z-order `z`, each in a menu of its own, scaled by `scale`, marked for the
// keyboard and screen readers as Back and WeakList.
TitleBarButtons addTitleBarButtons(engine::Node& layer, float scale, int z, engine::MenuItem::Callback back,
                                   engine::MenuItem::Callback list);

// Adds a picture-less item the size of the visible area, centred on it, alone in a menu at z-order `z`
// tagged `menuTag`: it takes every touch that reaches it and calls `callback` (screens pass a handler that
// does nothing). Returns the item.
engine::MenuItem* addTouchGuard(engine::Node& layer, int z, int menuTag, engine::MenuItem::Callback callback);
