/// \file
/// How what is drawn next mixes with the frame, by name instead of GL's
/// factors:
///     zktoolkit::blendMode(ZBlend::Add);      // glows add up
///     ... draw ...
///     zktoolkit::blendMode(ZBlend::Alpha);    // the shell's usual mixing
/// or for a scope only: { ZScopedBlend glow(ZBlend::Add); ... }
/// The frame has no alpha of its own, so only the new colour's alpha counts.
#pragma once

/// A way of mixing a new colour (s, alpha a) with the frame's (d).
enum class ZBlend {
    Alpha,    ///< s*a + d*(1-a): see-through by alpha (the shell's setting)
    Add,      ///< d + s*a: brightens; light on light tends to white
    Multiply, ///< d*s: darkens, white leaves the frame as it is (a unused)
    Screen,   ///< d + s - d*s: lightens, black leaves the frame as it is (a unused)
    Replace,  ///< s: the new colour as it is, alpha too, blending off
};

namespace zktoolkit {
/// Mixes what is drawn from now on by mode (turning GL's blending on, or
/// off for Replace), on both backends. It stays until changed; the shell
/// starts every program in Alpha.
void blendMode(ZBlend mode);
/// The mode GL's blending is in now, or Alpha for one it has no name for.
ZBlend currentBlendMode();
} // namespace zktoolkit
