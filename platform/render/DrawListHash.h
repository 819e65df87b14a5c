// A 64-bit digest of everything a draw list would put on screen, so an unchanged frame can be skipped.
#pragma once

#include <cstdint>

#include "platform/engine/DrawList.h"

namespace render {

class DrawListHash {
public:
    // The digest of `list` (images and fonts by identity, laid-out text by its glyphs and their places).
    static std::uint64_t of(const engine::DrawList& list);
};

}  // namespace render
