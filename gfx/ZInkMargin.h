/// \file
/// Whether the transparent texels of a glyph cell may be left undrawn, and
/// how much of them must stay.
///
/// A texel of alpha 0 (its colour may be white: a glyph's bitmap box is
/// white throughout), modulated by the current colour, is a fragment of alpha
/// 0; under an adding blend whose source factor is 0 for it (zgl::SRC_ALPHA,
/// zgl::SRC_ALPHA_SATURATE, zgl::ZERO) and whose destination factor is 1 for it,
/// that fragment leaves its pixel as it was, as long as nothing else (depth
/// or stencil writes, fog, a colour sum, a logic op, another texture
/// environment, texturing off) makes it count. Near the ink, filtering mixes
/// transparent texels with inked ones at the level of detail the sampler
/// picks: the margin keeps every fragment that any of the levels in use can
/// reach.
#pragma once

/// texelsPerUnit: level-0 texels per unit of the current modelview frame
/// (z = 0 plane), the same along both axes. levels: mipmap levels of the
/// texture (1: level 0 only). Returns the margin in level-0 texels to keep
/// around the ink, or -1 when the whole cell must be drawn: a blend or
/// state that shows transparent fragments, a display list being compiled
/// (drawn later, in a state not known now), or a projection that is not
/// affine over the z = 0 plane (so the level varies across the text).
int inkMargin(float texelsPerUnit, int levels);
