// The ribbons of one pass of one stroke, kept in one buffer object: solid
// ribbons and lit psychedelic bands with exactly the vertices (and normals)
// their drawing functions issue, drawn in the order they were added.
#pragma once

#include <cstddef>
#include <vector>

class ZPath;

class CachedPass {
  public:
    CachedPass() = default;
    ~CachedPass();
    CachedPass(const CachedPass&) = delete;
    CachedPass& operator=(const CachedPass&) = delete;

    bool built() const { return buffer != 0; }
    // Starts over: the next adds make a new set of ribbons.
    void reset();
    // Adds the ribbon strokeCovering() draws of path, or the band
    // extrudePsychedelic() draws.
    void addStroke(const ZPath& path);
    void addBand(const ZPath& path);
    // Moves the added ribbons into the buffer.
    void upload();
    // Draws ribbon i (in the order added) as its drawing function would,
    // with the current colour and state.
    void draw(int i) const;

  private:
    struct Part {
        bool lit = false;   // a band: normals and lighting
        size_t offset = 0;  // byte offset of the first vertex in the buffer
        size_t normals = 0; // byte offset of the first normal (bands)
        int count = 0;      // vertices
        // A band's first four vertices and their normals, drawn as the band
        // begins: its first vertex takes the current normal.
        float head[4][3] = {};
        float headNormals[4][3] = {};
        float lastNormal[3] = {}; // the current normal the band leaves
    };
    void drawBand(const Part& part) const;

    std::vector<Part> parts;
    std::vector<float> data; // the vertices (and normals) until upload
    unsigned int buffer = 0;
};
