/// \file
/// Seeded gradient (Perlin) noise in one, two and three dimensions: a smooth
/// value in [-1, 1] that changes gradually as the position moves, is 0 at
/// every whole-number position, and repeats every 256 units along each axis.
/// The same seed gives the same values on every run and machine; it draws
/// nothing from rand(), so randomFloat's sequence is untouched.
#pragma once

#include <cstdint>

/// Gradient noise from a seed: at(x), at(x, y) and at(x, y, z), in [-1, 1].
/// \ingroup colour
class ZNoise {
  public:
    /// The noise of seed: the same seed, the same values.
    explicit ZNoise(uint32_t seed = 0);

    /// The noise at x, in [-1, 1].
    float at(float x) const;
    /// The noise at (x, y), in [-1, 1].
    float at(float x, float y) const;
    /// The noise at (x, y, z), in [-1, 1].
    float at(float x, float y, float z) const;

  private:
    uint8_t perm[512]; ///< a shuffle of 0..255, twice, so indices need no wrap
};

namespace zktoolkit {

/// \addtogroup colour
/// @{

/// The toolkit's own noise (seed 0 until noiseSeed is called), in [-1, 1].
float noise(float x);
/// The toolkit's noise in two dimensions, in [-1, 1].
float noise(float x, float y);
/// The toolkit's noise in three dimensions, in [-1, 1].
float noise(float x, float y, float z);
/// Starts the toolkit's noise again from seed.
void noiseSeed(uint32_t seed);

/// @}

} // namespace zktoolkit
