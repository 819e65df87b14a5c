// Small fitting rules the study screens share: a label made smaller until its text fits a width, and a
// button's touch area grown to the least a finger needs while its picture keeps its size and place.
#pragma once

#include "platform/engine/Label.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Size.h"
#include "platform/engine/Vec2.h"

// The least width and height, in points, of a touch area on the running frame: 44 points as a phone's
// browser counts them (a phone shows about 360 of those across 180 of ours, more on a taller phone).
float leastTouchSide();

// Scales `label` down (never up) so that its laid-out text is at most `room` points wide on screen.
void fitLabelWidth(engine::Label& label, float room);

// Grows the touch area of `item` (a menu item drawn by a picture of its own) to at least `least` points on
// screen; the picture keeps its size and place and stands at `pictureAnchor` within the larger area
// ({0.5, 0.5}: in its middle; {1, 0.5}: against its right edge, the area reaching out to the left).
void widenTouchArea(engine::MenuItem& item, engine::Size least, engine::Vec2 pictureAnchor = {0.5f, 0.5f});
