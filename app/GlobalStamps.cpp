// Stroke-end stamps: a blot and a star at both ends of every stroke, tinted
// with the colour already on the screen there.
#include "app/Global.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gfx/ZImage.h"
#include "path/ZPath.h"
#include "toolkit/pixels.h"

namespace {

// The painter cannot run without its stamps: a file that does not load ends
// the process with one line naming it and the reason.
[[noreturn]] void stampFailed(const std::string& path, std::string reason) {
    for (char& c : reason)
        if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "vux: cannot load stamp image \"%s\": %s\n", path.c_str(), reason.c_str());
    std::exit(1);
}

ZImage* loadStamp(const std::string& path) {
    ZImage* image = new ZImage();
    std::string reason;
    try {
        image->load(path.c_str());
        return image;
    } catch (const Magick::Exception& e) {
        reason = e.what();
    } catch (int) {
        reason = "its size of " + std::to_string(image->columns()) + " x " +
                 std::to_string(image->rows()) +
                 " pixels cannot be a texture (the larger side must be 2 to 1024)";
    }
    delete image;
    stampFailed(path, reason);
}

void loadSet(std::deque<ZImage*>& set, const char* folder) {
    char path[64];
    for (int i = 0; i < 10; i++) {
        std::snprintf(path, sizeof path, "media/%s/%02d.png", folder, i);
        set.push_back(loadStamp(path));
    }
}

void release(std::deque<ZImage*>& set) {
    for (size_t n = set.size(); n > 0; n--) {
        delete set.back();
        set.pop_back();
    }
}

// Image number floor(max(u * (n - 1), 0)) of the set.
ZImage* chosen(std::deque<ZImage*>& set, float u) {
    float k = u * (float)(set.size() - 1);
    if (k < 0) k = 0;
    return set[(unsigned int)k];
}

// One stamp: near white when the threshold entry is above 0.95, else the
// sampled colour; alpha and image from the style table.
void drawStamp(FingerPrint& v, int t, int a, int c, const Magick::ColorRGB& colour,
               std::deque<ZImage*>& set) {
    if (v[t] > 0.95f)
        glColor4f(1, 1, 0.95f, v[a]);
    else
        glColor4f((float)colour.red(), (float)colour.green(), (float)colour.blue(), v[a]);
    chosen(set, v[c])->draw();
}

// Moves the frame to the stroke end, scales by 2 * size and centres a
// 256-pixel texture on the end.
void placeStamp(const ZPoint* end, float size) {
    end->glTranslate();
    float k = 2 * size;
    glScalef(k, k, k);
    glTranslatef(-128, -128, 0);
}

} // namespace

void Global::loadStamps() {
    loadSet(blots, "blots");
    loadSet(stars, "stars");
}

void Global::releaseStamps() {
    release(blots);
    release(stars);
}

void Global::drawStamps() {
    // Strokes without points (pressed and released between two frames) have
    // no ends; they are skipped and do not count in the numbering.
    int s = 0;
    for (ZPath* path : paths) {
        if (path->points.empty()) continue;
        const ZPoint* first = path->points.front();
        const ZPoint* last = path->points.back();
        const int b = 100 * s;
        // Both samples come before this stroke's stamps are drawn.
        Magick::ColorRGB back = getScreenPixel((int)last->x, (int)last->y);
        Magick::ColorRGB front = getScreenPixel((int)first->x, (int)first->y);

        glPushMatrix();
        placeStamp(last, style[b]);
        if (s != 0) {
            drawStamp(style, b + 12, b + 2, b + 5, back, blots);
            drawStamp(style, b + 10, b + 9, b + 5, back, stars);
        }
        glPopMatrix();

        glPushMatrix();
        placeStamp(first, style[b + 1]);
        drawStamp(style, b + 13, b + 3, b + 6, front, blots);
        drawStamp(style, b + 11, b + 10, b + 5, front, stars);
        glPopMatrix();
        s++;
    }
}
