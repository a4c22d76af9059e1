// Opening a font: FreeType renders every byte value once, and each glyph
// becomes a display list (a textured cell square, or its tessellated outline).
#include "gfx/ZelkFont.h"

#include "zgl/zgl.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/ZFontBatch.h"
#include "draw/ZScopedTextureBinding.h"
#include "draw/utils.h"

// Every handle, pointer and texture name starts at zero because open begins with release, which
// frees whatever these fields hold.
ZelkFont::ZelkFont(const char* path, int size, int mode, int smooth, int mipmap)
    : listBase(0), glyphWidth{}, glyphHeight{}, bearingY{}, bearingX{}, advance{}, vertBearingY{},
      vertBearingX{}, vertAdvance{}, feedbackBuffer{}, feedbackCount{}, unitsPerEM(0), ascender(0),
      descender(0), size(0), primitiveMode(zgl::POLYGON), library(nullptr), face(nullptr),
      feedbackScale(0), glyphTexture{} {
    open(path, size, mode, smooth, mipmap);
}

ZelkFont::~ZelkFont() {
    release();
}

// Shared by the destructor and open. Each field is zeroed once freed, so a second call does
// nothing, and after a failed open no stale metrics remain.
void ZelkFont::release() {
    // The face goes before its library: FT_Done_FreeType destroys the library's remaining faces,
    // so the reverse order would free this one twice.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
    face = nullptr;
    library = nullptr;
    for (unsigned int& t : glyphTexture) {
        if (t) zgl::deleteTextures(1, &t);
        t = 0;
    }
    delete batch;
    batch = nullptr;
    if (listBase) zgl::deleteMeshes(listBase, 256);
    listBase = 0;
    for (int c = 0; c < 256; c++) {
        // feedbackChar allocates these with malloc, hence free rather than delete.
        std::free(feedbackBuffer[c]);
        feedbackBuffer[c] = nullptr;
        feedbackCount[c] = 0;
        glyphWidth[c] = glyphHeight[c] = bearingY[c] = bearingX[c] = advance[c] = 0;
        vertBearingY[c] = vertBearingX[c] = vertAdvance[c] = 0;
    }
    unitsPerEM = ascender = descender = 0;
}

// Doubles from 4 until the size fits: 3 gives 4, 160 gives 256, 512 gives 512. Sizes of 2 or less
// and sizes over 512 take 1024.
int ZelkFont::glyphCell(int size) {
    if (size <= 2 || size > 512) return 1024;
    int cell = 4;
    while (cell < size)
        cell *= 2;
    return cell;
}

int ZelkFont::open(const char* path, int size, int mode, int smooth, int mipmap) {
    release(); // what an earlier open built
    this->size = (float)size;
    this->path = path ? path : "";
    failure.clear();
    failureReported = false;
    cubicReported = false;
    builtMode = mode;
    int cell = glyphCell(size);
    // The list names are reserved before anything can fail, so listBase is set on the error
    // returns below too.
    listBase = (int)zgl::createMeshes(256);
    // FreeType renders every glyph at the pixel size whatever the cell: a
    // size past the bound would take gigabytes, one of 0 or less is none.
    if (size < 1 || size > kMaxSize) {
        failure = "a pixel size of " + std::to_string(size) + " (it must be 1 to " +
                  std::to_string(kMaxSize) + ")";
        printf("error opening font: %s\n", failure.c_str());
        return FT_Err_Invalid_Pixel_Size;
    }

    FT_Error err = FT_Init_FreeType(&library);
    if (err) {
        printf("error initializing freetype2: %i\n", err);
        std::exit(1);
    }
    // On failure face stays null from release, which is what tessChar and outlineTriangles test;
    // the library stays open until the next release.
    err = FT_New_Face(library, path, 0, &face);
    if (err == FT_Err_Unknown_File_Format) {
        printf("error: the font file could be  opened and read, but it appears that its font "
               "format is unsupported\n");
        failure = "not a font format that can be read (FreeType error 2)";
        return err;
    }
    if (err) {
        printf("error opening font: %i\n", err);
        failure = err == FT_Err_Cannot_Open_Resource ? "missing or unreadable (FreeType error 1)"
                                                     : "FreeType error " + std::to_string(err);
        return err;
    }
    // A width of 0 tells FreeType to use the height for both. An error here is only printed, and
    // the build goes on.
    err = FT_Set_Pixel_Sizes(face, 0, size);
    if (err) printf("there was an error\n: %i\n", err);

    unitsPerEM = face->units_per_EM;
    // Must be set before the glyphs are built, since recordOutline derives the outlines' vertical
    // offset from it.
    ascender = face->ascender;
    descender = face->descender;

    for (int c = 0; c < 256; c++)
        buildGlyph(c, cell, mode, smooth, mipmap);
    // Each glyph texture was left bound by its loader. The binding from before open is not
    // restored.
    zgl::bindTexture(zgl::TEXTURE_2D, 0);
    return 0;
}

// Renders code c, fills its metrics and compiles its list.
void ZelkFont::buildGlyph(int c, int cell, int mode, int smooth, int mipmap) {
    // A code the face has no character for maps to glyph index 0, the font's missing-glyph shape.
    FT_Error err = FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FT_LOAD_DEFAULT);
    if (err) printf("there was an error\n: %i\n", err);
    err = FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
    if (err) printf("there was an error\n: %i\n", err);

    FT_Bitmap& bitmap = face->glyph->bitmap;
    // Two-level coverage, changed in place before the upload: 128 becomes 0 and 129 becomes 255.
    if (!smooth && bitmap.buffer) {
        size_t bytes = (size_t)bitmap.rows * bitmap.width;
        for (size_t i = 0; i < bytes; i++)
            bitmap.buffer[i] = bitmap.buffer[i] > 128 ? 255 : 0;
    }
    // Has to precede the outline calls below, because recordOutline reads bearingY[c].
    readMetrics(c, cell);

    unsigned int texture = 0;
    if (mode == 1)
        texture = loadBitmapCharRAWFromMemory(bitmap.buffer, cell, cell, (int)bitmap.width,
                                              (int)bitmap.rows, mipmap);
    glyphTexture[c] = texture;

    // The texture is made before the list opens; inside it, the upload would be compiled into the
    // list.
    zgl::beginMesh(listBase + c);
    if (mode == 1 && texture) {
        zgl::translatef(0, -1, 0);
        zgl::bindTexture(zgl::TEXTURE_2D, texture);
        drawUnitSquare();
        zgl::bindTexture(zgl::TEXTURE_2D, 0);
        zgl::translatef(0, 1, 0);
    } else if (mode == 0) {
        tessChar((char)c, size);
    }
    zgl::endMesh();

    // Runs after the list is closed: it moves the matrix and reads it back, and inside the list
    // those moves would be recorded, not carried out.
    if (mode == 0) feedbackChar((char)c, size);
}

// FreeType's 26.6 metrics of the loaded glyph, in cells.
void ZelkFont::readMetrics(int c, int cell) {
    const FT_Glyph_Metrics& m = face->glyph->metrics;
    // A pixel is 64 units, so a cell is cell * 64. At size 160 the cell is 256 and the unit 16384:
    // an advance of 80 pixels, stored as 5120, becomes 0.3125.
    float unit = (float)(cell * 64);
    glyphWidth[c] = (float)m.width / unit;
    glyphHeight[c] = (float)m.height / unit;
    bearingY[c] = (float)m.horiBearingY / unit;
    bearingX[c] = (float)m.horiBearingX / unit;
    advance[c] = (float)m.horiAdvance / unit;
    vertBearingY[c] = (float)m.vertBearingY / unit;
    vertBearingX[c] = (float)m.vertBearingX / unit;
    vertAdvance[c] = (float)m.vertAdvance / unit;
    if (c == 9) advance[9] = 4.0f;
}

void ZelkFont::drawChar(char c) {
    ZScopedTextureBinding binding; // the glyph's list binds its own texture
    // The cast matters where char is signed: byte 200 would otherwise be -56 and pick a list below
    // listBase.
    zgl::drawMesh(listBase + (unsigned char)c);
}

int ZelkFont::loadBitmapCharRAWFromMemory(void* data, int width, int height, int sourceWidth,
                                          int sourceHeight, int mipmap) {
    // buildGlyph takes the 0 to mean no texture and leaves the glyph's list empty.
    if (!data) return 0;
    const unsigned char* src = static_cast<const unsigned char*>(data);
    std::vector<unsigned char> texels((size_t)width * height * 4, 0);
    // Both loops stop at the cell's edge, so a bitmap that does not fit beside the 3-texel margin
    // is cropped: a 256 cell holds at most 253 rows and columns.
    for (int row = 3; row < height && row - 3 < sourceHeight; row++) {
        unsigned char* t = &texels[((size_t)row * width + 3) * 4];
        const unsigned char* s = src + (size_t)(row - 3) * sourceWidth;
        for (int col = 3; col < width && col - 3 < sourceWidth; col++, t += 4) {
            t[0] = t[1] = t[2] = 255;
            t[3] = *s++;
        }
    }

    unsigned name = 0;
    zgl::genTextures(1, &name);
    zgl::bindTexture(zgl::TEXTURE_2D, name);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MAG_FILTER, zgl::LINEAR);
    if (mipmap) {
        zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MIN_FILTER, zgl::LINEAR_MIPMAP_LINEAR);
        zgl::build2DMipmaps(zgl::TEXTURE_2D, 4, width, height, zgl::RGBA, zgl::UNSIGNED_BYTE,
                          texels.data());
    } else {
        zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_MIN_FILTER, zgl::LINEAR);
    }
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_WRAP_S, zgl::CLAMP);
    zgl::texParameteri(zgl::TEXTURE_2D, zgl::TEXTURE_WRAP_T, zgl::CLAMP);
    zgl::texImage2D(zgl::TEXTURE_2D, 0, 4, width, height, 0, zgl::RGBA, zgl::UNSIGNED_BYTE, texels.data());
    return (int)name;
}

void ZelkFont::initFeedback() {}

// Divides by 2 to the 31st. Where RAND_MAX is 2147483647 the result can reach exactly 1, as the
// largest values round up when converted to float.
float ZelkFont::randomFloat() {
    return (float)rand() / 2147483648.0f;
}
