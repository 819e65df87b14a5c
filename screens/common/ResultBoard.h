// The result screen's board and its two buttons, which both study modes show at the end of a run: the
// board picture of the run's rank in the middle of the visible area, and the close and challenge-again
// buttons side by side under it.
#pragma once

#include "platform/engine/MenuItem.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

// Adds "check_back<rank>.png" to `layer` at z-order `z` tagged `tag`, at 0.9 x `scale`, centred across the
// visible area and `lift` points above its middle. Returns the board.
engine::Sprite* addResultBoard(engine::Node& layer, int rank, float scale, float lift, int z, int tag);

// The result screen's buttons: close ("btn_closeL.png") and challenge again ("challenge_again.png").
struct ResultButtons {
    engine::MenuItem* close;
    engine::MenuItem* again;
};
// Adds both at `scale`, each alone in a menu at z-order `z` tagged `closeMenuTag` / `againMenuTag`, marked
// for the keyboard and screen readers as ResultClose and Retry. They stand 5 points (at `scale`) under
// `board` (as addResultBoard placed it), either side of the visible area's middle line, each placed by the
// other's width.
ResultButtons addResultButtons(engine::Node& layer, float scale, const engine::Sprite& board, int z,
                               int closeMenuTag, int againMenuTag, engine::MenuItem::Callback close,
                               engine::MenuItem::Callback again);
