/// \file
/// An image that is also a texture: the pixels live in a Magick::Image, and a
/// square power-of-two RGBA texture with a display list draws them.
/// The image's top-left pixel lands at the square's (0, 0) corner.
#pragma once

#include <Magick++.h>

#include <cstdint>

/// An image and the texture and display list that draw it.
class ZImage : public Magick::Image {
  public:
    /// The whole pixel region, row-major, top row first; owned by the image.
    Magick::PixelPacket* pixels = nullptr;
    uint32_t texture = 0;     ///< valid only while displayList is non-zero
    uint32_t displayList = 0; ///< 0: no GL resources held

    ZImage();
    /// Reads the file and builds the texture. Errors from the image library
    /// reach the caller; sizes that cannot be a texture throw the int 0.
    explicit ZImage(const char* path);
    ~ZImage() override;
    ZImage(const ZImage&) = delete;
    ZImage& operator=(const ZImage&) = delete;

    void initMem();
    /// Reads the file and builds the texture; a size that cannot be a
    /// texture throws the int 0 before the pixels are decoded.
    void load(const char* path);
    /// width * height pixels of 3 bytes (red, green, blue), rows top first.
    void loadMemory(unsigned char* bytes, int width, int height);

    /// The texture side for the current size: the smallest power of two from
    /// 2 to 1024 not below the larger side. Throws the int 0 otherwise.
    int getNextHighestGLTexSize();

    void update();
    /// Rebuilds texture and list from the pixels; white != 0 keeps only the
    /// image's alpha and makes every texel white.
    void update(int white);

    void drawList(); ///< the unit square
    void draw();     ///< the square scaled to the texture side
    void deleteGLResources();

  private:
    /// The steps shared by load and loadMemory once the image is read.
    void prepare();
};
