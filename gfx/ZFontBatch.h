/// \file
/// What a ZelkFont keeps to draw strings in one draw: the glyph atlas (bitmap
/// mode) or each glyph's captured outline triangles (outline mode), and the
/// vertex arrays reused from one string to the next.
#pragma once

#include <memory>
#include <vector>

#include "gfx/ZDrawBatch.h"
#include "gfx/ZGlyphAtlas.h"

/// A font's glyph atlas, outline triangles and vertex arrays for batched text.
/// \ingroup text
struct ZFontBatch {
    /// Bitmap mode: the glyph atlas, made on first use.
    std::unique_ptr<ZGlyphAtlas> atlas;
    /// Outline mode: per character, triangles as x, y, r, g, b, a per vertex,
    /// in the frame the character's list draws in; captured on first use.
    std::vector<float> triangles[256];
    /// Outline mode: which characters' triangles are captured.
    bool captured[256] = {};
    /// The vertices of the string being drawn, reused for the next.
    ZDrawBatch vertices;
};
