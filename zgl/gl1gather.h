// gl1's gathering of the shapes' triangles and the placed images' quads:
// consecutive calls are kept on the CPU, each vertex with its colour, and
// sent as one glDrawArrays by the next call of the drawing core that is not
// a colour (settle), so that every gathered vertex is drawn in exactly the
// state it was given in. Internal to zgl/; only zgl.cpp calls it.
#pragma once

#include <cstddef>

namespace zgl::gl1 {

extern size_t gatheredVertices; // vertices waiting to be sent

// Sends what is gathered (one draw).
void sendGathered();
// What every drawing-core call but the colour setters does first.
inline void settle() {
    if (gatheredVertices) sendGathered();
}

// See zgl::drawShapeTriangles and zgl::drawTexturedQuads.
void gatherTriangles(const float* xyz, int vertices, const float* rgba);
void gatherQuads(unsigned texture, const float* xy, const float* st, int corners,
                 const float* rgba);

// The current colour as zgl last set it (GL is asked where zgl cannot know).
void colorSet(float r, float g, float b, float a);
void colorUnknown();
// Display lists being compiled: calls are recorded, not gathered.
void listCompiling(bool on);
// A new context: nothing gathered, the colour unknown.
void gatherContext();

// The draw calls made so far.
extern unsigned long draws;

} // namespace zgl::gl1
