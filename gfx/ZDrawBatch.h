/// \file
/// Vertices gathered on the CPU and sent to GL in one draw: positions (x, y,
/// z = 0), texture coordinates and, when any vertex gives one, colours.
/// Textured quads (zgl::QUADS, four corners each) or plain triangles.
#pragma once

#include <cstddef>
#include <vector>

/// Vertices gathered on the CPU and drawn in one glDrawArrays.
/// \ingroup shapes
class ZDrawBatch {
  public:
    /// Appends one quad: corner (x0, y0) takes texture coordinate (s0, t0),
    /// (x1, y1) takes (s1, t1), corners in the order of drawUnitSquare.
    void addQuad(float x0, float y0, float x1, float y1, float s0, float t0, float s1, float t1);
    /// Appends one quad of any shape: four corners (x, y each) and their
    /// texture coordinates (s, t each), in drawing order.
    void addQuad(const float corners[8], const float texCoords[8]);
    /// Appends one untextured vertex of a triangle list with its colour.
    void addColoredVertex(float x, float y, const float* rgba);
    /// The vertices added so far.
    size_t vertices() const { return positions.size() / 2; }
    void clear(); ///< keeps the memory for the next batch

    /// One glDrawArrays of everything added, with `texture` bound (0: none);
    /// zgl::QUADS for quads, zgl::TRIANGLES for coloured vertices. The texture
    /// binding, the client arrays and the array buffer binding are restored;
    /// after coloured vertices the current colour is the last one sent, as if
    /// they had been given one by one.
    void draw(unsigned int texture) const;
    /// The quads of vertices first .. first + count - 1 only, with `texture`
    /// bound; colors: 4 floats per vertex of the whole batch (vertex i's at
    /// colors[4 * i]) multiplied into the texture, or null for the current
    /// colour. Restores what draw() restores, and the current colour.
    void drawQuads(unsigned int texture, size_t first, size_t count, const float* colors) const;

  private:
    std::vector<float> positions;
    std::vector<float> texCoords;
    std::vector<float> colors;
};
