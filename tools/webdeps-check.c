/* Links the WebAssembly builds of zlib, libpng, FreeType and the GLU
 * tessellator and uses each once: a PNG written to memory and read back,
 * a font face loaded from memory and one glyph rendered, a square
 * tessellated into triangles. Prints OK when all three work, otherwise what
 * failed, and exits non-zero.
 * Usage (built by tools/webdeps.sh): node webdeps-check.js FONT
 * where FONT is a path in the embedded file system. */

#include <GL/glu.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>
#include <zlib.h>

#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Unequal sides let the size check after decoding notice a swapped width and height. A row takes 5
   * 4 = 20 bytes, the picture 60. */
enum { W = 5, H = 3 };

/* Writing moves only size and reading moves only pos, which starts at 0, so pos never passes size. */
struct membuf {
    unsigned char *data;
    size_t size, pos;
};

static void write_mem(png_structp png, png_bytep bytes, png_size_t n)
{
    struct membuf *b = png_get_io_ptr(png);
    /* The first call finds data null, where realloc acts as malloc. The result stays in its own
       variable until it is checked, because a failed realloc leaves the old block allocated and
       its pointer must not be lost. */
    unsigned char *grown = realloc(b->data, b->size + n);
    /* png_error does not return: it jumps to the setjmp in check_png, so the copy below runs only
       with enough room. */
    if (!grown)
        png_error(png, "out of memory");
    memcpy(grown + b->size, bytes, n);
    b->data = grown;
    b->size += n;
}

static void read_mem(png_structp png, png_bytep bytes, png_size_t n)
{
    struct membuf *b = png_get_io_ptr(png);
    /* Since pos never exceeds size, the subtraction cannot wrap, whereas pos + n could for a huge
       n. */
    if (n > b->size - b->pos)
        png_error(png, "read past the end");
    memcpy(bytes, b->data + b->pos, n);
    b->pos += n;
}

/* The bytes are in memory already, so nothing needs flushing. It is still passed, because given
   NULL libpng would use its own flush, which treats the I/O pointer as a FILE. */
static void flush_mem(png_structp png) { (void)png; }

/* Encodes a small RGBA picture into memory, decodes it from there and
 * compares the pixels. */
static const char *check_png(void)
{
    unsigned char pixels[H][W * 4], back[H][W * 4];
    png_bytep rows[H];
    struct membuf buf = {NULL, 0, 0};
    const char *failed = NULL;
    int y, x;

    /* Sums past 255 wrap in the cast: the last byte is 2 * 71 + 19 * 13 = 389, stored as 133. */
    for (y = 0; y < H; y++)
        for (x = 0; x < W * 4; x++)
            pixels[y][x] = (unsigned char)(y * 71 + x * 13);

    png_structp wr = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop wi = png_create_info_struct(wr);
    /* setjmp gives 0 at first; an error inside libpng comes back here with a nonzero value, so
       this branch has to release everything held so far. */
    if (setjmp(png_jmpbuf(wr))) {
        png_destroy_write_struct(&wr, &wi);
        free(buf.data);
        return "libpng could not write a PNG to memory";
    }
    png_set_write_fn(wr, &buf, write_mem, flush_mem);
    png_set_IHDR(wr, wi, W, H, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    for (y = 0; y < H; y++)
        rows[y] = pixels[y];
    png_set_rows(wr, wi, rows);
    /* Writes header, rows and end in one call, taking the pixels through the row pointers set
       above and handing the encoded bytes to write_mem. */
    png_write_png(wr, wi, PNG_TRANSFORM_IDENTITY, NULL);
    png_destroy_write_struct(&wr, &wi);

    /* The length is tested first because png_sig_cmp reads 8 bytes. */
    if (buf.size < 8 || png_sig_cmp(buf.data, 0, 8) != 0) {
        free(buf.data);
        return "the PNG written to memory has no PNG signature";
    }

    png_structp rd = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop ri = png_create_info_struct(rd);
    /* The jump target belongs to one png struct, so the reader needs its own. The writer is gone
       by now, leaving only the reader and the buffer to release. */
    if (setjmp(png_jmpbuf(rd))) {
        png_destroy_read_struct(&rd, &ri, NULL);
        free(buf.data);
        return "libpng could not read the PNG back from memory";
    }
    png_set_read_fn(rd, &buf, read_mem);
    png_read_info(rd, ri);
    /* This must hold before any row is read: back has room for exactly 3 rows of 20 bytes. */
    if (png_get_image_width(rd, ri) != W || png_get_image_height(rd, ri) != H
        || png_get_color_type(rd, ri) != PNG_COLOR_TYPE_RGBA)
        failed = "the PNG read back has another size or colour type";
    else {
        for (y = 0; y < H; y++)
            rows[y] = back[y];
        png_read_image(rd, rows);
        if (memcmp(pixels, back, sizeof pixels) != 0)
            failed = "the PNG read back has other pixels";
    }
    png_destroy_read_struct(&rd, &ri, NULL);
    free(buf.data);
    return failed;
}

/* Loads the font file into memory, opens it from there and renders 'A'. */
static const char *check_font(const char *path)
{
    /* Static, so the text outlives the call. The other failures return literals, so the caller
       never frees a message. */
    static char message[256];
    FILE *f = fopen(path, "rb");
    if (!f) {
        snprintf(message, sizeof message, "cannot open the font %s", path);
        return message;
    }
    fseek(f, 0, SEEK_END);
    long size = ftell(f);
    fseek(f, 0, SEEK_SET);
    /* An empty file, or a size of -1 from a failed ftell, gives a null buffer and so ends in the
       "cannot read" message. */
    unsigned char *bytes = size > 0 ? malloc((size_t)size) : NULL;
    int read_all = bytes && fread(bytes, 1, (size_t)size, f) == (size_t)size;
    fclose(f);
    if (!read_all) {
        free(bytes);
        snprintf(message, sizeof message, "cannot read the font %s", path);
        return message;
    }

    FT_Library lib;
    FT_Face face;
    const char *failed = NULL;
    if (FT_Init_FreeType(&lib) != 0) {
        free(bytes);
        return "FreeType does not start";
    }
    if (FT_New_Memory_Face(lib, bytes, (FT_Long)size, 0, &face) != 0)
        failed = "FreeType cannot open the font from memory";
    else {
        /* A width of 0 means the same as the height, so the glyph is set at 32 by 32 pixels. */
        if (FT_Set_Pixel_Sizes(face, 0, 32) != 0
            || FT_Load_Char(face, 'A', FT_LOAD_RENDER) != 0)
            failed = "FreeType cannot render 'A'";
        else if (face->glyph->bitmap.width == 0 || face->glyph->bitmap.rows == 0)
            failed = "FreeType rendered 'A' as an empty bitmap";
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
    /* FreeType reads the font from this buffer without copying it, so it is freed only after the
       face is done with. */
    free(bytes);
    return failed;
}

/* The tessellator's output: triangles only (an edge flag callback is set),
 * collected as corner coordinates. */
struct tess_out {
    double corners[64][2];
    /* Counts every corner received, including those beyond the 64 stored, so a surplus still shows
       in the total. */
    int count;
    int bad_primitive;
};

static void GLAPIENTRY on_begin(GLenum type, void *data)
{
    if (type != GL_TRIANGLES)
        ((struct tess_out *)data)->bad_primitive = 1;
}

static void GLAPIENTRY on_vertex(void *vertex, void *data)
{
    struct tess_out *out = data;
    /* GLU hands back the data pointer given to gluTessVertex, here a corner of the square. */
    const GLdouble *v = vertex;
    if (out->count < 64) {
        out->corners[out->count][0] = v[0];
        out->corners[out->count][1] = v[1];
    }
    out->count++;
}

static void GLAPIENTRY on_edge_flag(GLboolean flag, void *data) { (void)flag; (void)data; }
static void GLAPIENTRY on_end(void *data) { (void)data; }

/* Tessellates a 2x2 square: two triangles covering its area of 4. */
static const char *check_tess(void)
{
    static GLdouble square[4][3] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    struct tess_out out = {{{0}}, 0, 0};
    GLUtesselator *tess = gluNewTess();
    int i;
    if (!tess)
        return "gluNewTess failed";
    /* The _DATA kinds pass the pointer given to gluTessBeginPolygon as the last argument, which is
       how the callbacks reach out. */
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, (_GLUfuncptr)on_begin);
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, (_GLUfuncptr)on_vertex);
    /* The callback does nothing, but its being set makes GLU send separate triangles. Without it
       fans and strips could come, whose corners do not fall into threes. */
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, (_GLUfuncptr)on_edge_flag);
    gluTessCallback(tess, GLU_TESS_END_DATA, (_GLUfuncptr)on_end);
    gluTessNormal(tess, 0, 0, 1);
    gluTessBeginPolygon(tess, &out);
    gluTessBeginContour(tess);
    /* Each corner serves as both position and vertex data. GLU keeps the pointers until the
       polygon ends, so the array must stay alive and unchanged until then. */
    for (i = 0; i < 4; i++)
        gluTessVertex(tess, square[i], square[i]);
    gluTessEndContour(tess);
    /* The output is complete once this returns. No combine callback is needed, as the square's
       edges do not cross. */
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);

    if (out.bad_primitive)
        return "the tessellator gave something other than triangles";
    /* Exactly 6 corners also keeps the loop below inside the stored ones. */
    if (out.count != 6)
        return "the tessellator did not give two triangles for a square";
    double area = 0;
    for (i = 0; i < out.count; i += 3) {
        const double *a = out.corners[i], *b = out.corners[i + 1], *c = out.corners[i + 2];
        /* The cross product is twice the signed area, negative for clockwise corners. For (0,0),
           (2,0), (2,2) it is 2 * 2 - 2 * 0 = 4, so an area of 2, and two such triangles make 4. */
        double twice = (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]);
        area += (twice < 0 ? -twice : twice) / 2;
    }
    if (area < 4 - 1e-9 || area > 4 + 1e-9)
        return "the tessellator's triangles do not cover the square";
    return NULL;
}

int main(int argc, char **argv)
{
    /* Wrong usage exits with 2, a failed check with 1. The checks stop at the first failure. */
    if (argc != 2) {
        fprintf(stderr, "usage: webdeps-check FONT\n");
        return 2;
    }
    const char *failed = check_png();
    if (!failed)
        failed = check_font(argv[1]);
    if (!failed)
        failed = check_tess();
    if (failed) {
        fprintf(stderr, "webdeps-check: %s\n", failed);
        return 1;
    }
    printf("zlib %s, libpng %s, FreeType, GLU tessellator\nOK\n", zlibVersion(),
           png_get_libpng_ver(NULL));
    return 0;
}
