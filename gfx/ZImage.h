/// An image that is also a texture: the pixels live in the image (8-bit RGBA,
/// see ZImagePixel), and a square power-of-two RGBA texture with a display
/// list draws them. Files are read by the toolkit's image module
/// (shell/imagefile.h): PNG, JPEG, GIF, BMP, TIFF and WebP (no TIFF in the
/// page).
/// The image's top-left pixel lands at the square's (0, 0) corner.
///
/// draw() shows that whole square, fill texels included (opaque red where
/// the image's sides are not powers of two). The placed calls (drawAt,
/// drawPart) show only the image's own texels at any size, angle and anchor:
///
///   ZImage photo;
///   photo.loadFile("photo.png");          // throws ZImageError
///   photo.drawAt(10, 10);                 // its own size, top-left at (10, 10)
///   photo.drawAt(cx, cy, 150, 100, angle, 0.5f, 0.5f); // centred, turned
///   photo.drawPart(ZRect(0, 0, 32, 32), 0, 0, 64, 64); // a corner, doubled
///
/// Placed drawing samples a second texture of the same side, made from the
/// first on the first placed draw after each update(): its fill texels
/// repeat the image's last column and row, and it is clamped at its edges,
/// so filtering and mipmaps never reach the fill colour. It costs one more
/// texture of the same size. All drawing takes the current colour as a tint
/// (the texture is modulated by it) and the caller's blending.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "geom/ZRect.h"
#include "gfx/ZImagePixel.h"
#include "shell/ZPixels.h"

/// An image and the texture and display list that draw it.
/// \ingroup images
class ZImage {
  public:
    /// The whole pixel region, columns() x rows(), row-major, top row first;
    /// owned by the image, null without pixels. Change them, then update().
    ZImagePixel* pixels = nullptr;
    uint32_t texture = 0;     ///< valid only while displayList is non-zero
    uint32_t displayList = 0; ///< 0: no GL resources held

    /// The largest image file read: 64 MiB.
    static constexpr size_t kMaxFileBytes = (size_t)64 << 20;

    /// An image without pixels or texture.
    ZImage();
    /// Reads the file and builds the texture, as load(path) does.
    explicit ZImage(const char* path);
    /// Releases the texture and list (the GL context must be current).
    ~ZImage();
    ZImage(const ZImage&) = delete;            ///< not copyable: it owns GL objects
    ZImage& operator=(const ZImage&) = delete; ///< not copyable

    /// No pixels, no texture: the state of a new image.
    void initMem();
    /// The image's width in pixels; 0 without pixels.
    unsigned int columns() const { return cols; }
    /// The image's height in pixels; 0 without pixels.
    unsigned int rows() const { return rowCount; }
    /// The file last loaded, as it was named; "" for none.
    const std::string& fileName() const { return file; }
    /// Reads the file and builds the texture; a size that cannot be a
    /// texture throws the int 0 before the pixels are decoded. A file that
    /// is missing, empty, unreadable, damaged or not an image of the formats
    /// below throws ZImageError with the reason ("no such file", "an empty
    /// file", "a PNG file cut short", ...); one that is not a regular file (a
    /// FIFO, a directory, a device) or is over kMaxFileBytes is refused
    /// without being read.
    void load(const char* path);
    /// width * height pixels of 3 bytes (red, green, blue), rows top first.
    /// A null buffer or a side that is not positive throws ZImageError ("cannot
    /// load image from memory: no pixels (...)"); a side over 1024 throws the
    /// int 0, before anything is read.
    void loadMemory(unsigned char* bytes, int width, int height);
    /// Replaces the image with the pixels (alpha kept) and rebuilds its
    /// texture: the way back for pixels read from the screen or a canvas and
    /// changed. Throws ZImageError ("cannot load image from memory: ...") for
    /// no pixels, a byte count that is not width * height * 4, or a side over
    /// 1024.
    void updatePixels(const ZPixels& p);
    /// The image's pixels, top row first (alpha 255 where it has none); none
    /// for an image without pixels.
    ZPixels toPixels();
    /// Reads the file and builds the texture, or throws ZImageError naming
    /// the file and why: too large or too small for a texture (a side of 2
    /// up to maxTextureSide(), the driver's largest, found from the file's
    /// header before its pixels are decoded), or unreadable for the reasons
    /// load() gives (missing, empty, not a regular file, over kMaxFileBytes,
    /// not an image, cut short, damaged). A side over 1024 makes a texture
    /// of 8-bit channels (4 bytes a texel, twice: see the placed calls), else
    /// of floats as load() does.
    ///
    /// Every call that loads by name takes the name as a file path (a
    /// "format:" prefix is part of the name) and reads the file itself: only
    /// a PNG, JPEG, GIF, BMP, TIFF or WebP image, known by its first bytes,
    /// is decoded (PNG by libpng, the others by the desktop's image library
    /// or the browser), so no other reader (vector or text formats,
    /// scripts) ever sees a file.
    void loadFile(const std::string& path);

    /// The texture side for the current size: the smallest power of two from
    /// 2 to 1024 not below the larger side. Throws the int 0 otherwise.
    int getNextHighestGLTexSize();
    /// The side of the texture that draws the image: getNextHighestGLTexSize()
    /// for every image but one read by loadFile, which may be a power of two
    /// up to maxTextureSide(). Throws the int 0 where there is none.
    int textureSide();
    /// The largest texture side the driver takes (1024 at least); needs a
    /// current GL context for more than 1024.
    static int maxTextureSide();

    /// Rebuilds texture and list from the pixels, as update(0).
    void update();
    /// Rebuilds texture and list from the pixels; white != 0 keeps only the
    /// image's alpha and makes every texel white.
    void update(int white);

    void drawList(); ///< the unit square
    void draw();     ///< the square scaled to the texture side
    /// Releases the texture, the placed texture and the list.
    void deleteGLResources();

    /// At its own size, its top-left corner at (x, y) (see the next call).
    void drawAt(float x, float y);
    /// Placed drawing, in the caller's units (pixels in a sketch's frame).
    /// The image's own columns() x rows() pixels fill a w x h rectangle whose
    /// anchor point, (anchorX * w, anchorY * h) from its top-left corner,
    /// lands at (x, y): anchor (0, 0) is the top-left corner, (0.5, 0.5) the
    /// centre, (1, 1) the bottom-right. angle, in radians like ZPoint's,
    /// turns the rectangle about (x, y) from +x towards +y: clockwise on a
    /// screen whose y points down. An image without a texture draws nothing.
    void drawAt(float x, float y, float w, float h, float angle = 0, float anchorX = 0,
                float anchorY = 0);
    /// The same with only the part `source` of the image, in image pixels
    /// (corners in either order; (0, 0) is the top-left pixel's corner). The
    /// w x h rectangle stands for the whole source; where the source reaches
    /// past the image, on any side alike, it is clipped to the image and that
    /// part of the rectangle stays undrawn (a source wholly outside draws
    /// nothing).
    void drawPart(const ZRect& source, float x, float y, float w, float h, float angle = 0,
                  float anchorX = 0, float anchorY = 0);
    /// The texture the placed calls sample (made when first asked for, see
    /// above); 0 for an image without a texture. Not to be first asked for
    /// while a display list is being compiled.
    uint32_t placementTexture();

  private:
    std::vector<ZImagePixel> store; ///< what pixels points into
    unsigned int cols = 0, rowCount = 0;
    std::string file;
    uint32_t placedTexture = 0; ///< see placementTexture(); 0 until made
    bool largeSides = false;    ///< read by loadFile: sides up to maxTextureSide()

    /// update() for a texture side over 1024, in 8-bit channels.
    void updateLarge(int S, int white);
    /// The texture of side S from RGBA texels of GL type `type` (FLOAT or
    /// UNSIGNED_BYTE), and its display list.
    void makeTexture(int S, unsigned int type, const void* texels);

    /// No pixels, no texture, no file: what a failed load leaves.
    void clear();
    /// Takes the decoded pixels as the image's and builds the texture.
    void prepare(const ZPixels& decoded);
};
