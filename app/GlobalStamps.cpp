// Stroke-end stamps: a blot and a star at both ends of every stroke, tinted
// with the colour already on the screen there.
#include "app/Global.h"

#include "zgl/zgl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/ZImage.h"
#include "gfx/ZImageError.h"
#include "path/ZPath.h"
#include "draw/files.h"
#include "draw/media.h"
#include "shell/pixels.h"
#include "shell/shell.h"

namespace {

// The painter cannot run without its stamps: a file that does not load ends
// the program with one line naming it and the reason, status 1.
[[noreturn]] void stampFailed(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "vux: cannot load stamp image \"%s\": %s\n", path.c_str(),
                 zktoolkit::oneLine(reason).c_str());
    zktoolkit::endProgram(1);
}

ZImage* loadStamp(const std::string& path) {
    ZImage* image = new ZImage();
    std::string reason;
    try {
        image->load(path.c_str());
        return image;
    } catch (const ZImageError& e) {
        reason = e.reason;
    } catch (int) {
        reason = "its size of " + std::to_string(image->columns()) + " x " +
                 std::to_string(image->rows()) +
                 " pixels cannot be a texture (the larger side must be 2 to 1024)";
    }
    delete image;
    stampFailed(path, reason);
}

void loadSet(std::deque<ZImage*>& set, const char* folder) {
    char name[32];
    for (int i = 0; i < 10; i++) {
        std::snprintf(name, sizeof name, "%s/%02d.png", folder, i);
        set.push_back(loadStamp(zktoolkit::mediaPath(name)));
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
void drawStamp(FingerPrint& v, int t, int a, int c, const ZScreenColor& colour,
               std::deque<ZImage*>& set) {
    if (v[t] > 0.95f)
        zgl::color4f(1, 1, 0.95f, v[a]);
    else
        zgl::color4f((float)colour.red(), (float)colour.green(), (float)colour.blue(), v[a]);
    chosen(set, v[c])->draw();
}

// Moves the frame to the stroke end, scales by 2 * size and centres a
// 256-pixel texture on the end.
void placeStamp(const ZPoint* end, float size) {
    end->glTranslate();
    float k = 2 * size;
    zgl::scalef(k, k, k);
    zgl::translatef(-128, -128, 0);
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

namespace {

// The square of frame pixels the blot and star at an end may change: the
// larger texture square of the two, scaled and moved as placeStamp does.
struct Square {
    float left, top, right, bottom;
};

Square stampSquare(const ZPoint* end, float size, ZImage* blot, ZImage* star) {
    float k = 2 * size;
    float side = (float)std::max(blot->getNextHighestGLTexSize(), star->getNextHighestGLTexSize());
    float left = end->x - 128 * k, top = end->y - 128 * k;
    return {left, top, left + side * k, top + side * k};
}

// Whether stamps drawn in the square may change the pixel sampled for end.
// Two pixels of margin keep the answer safe from rounding. A stamp or an end
// off the frame's plane z = 0 is projected elsewhere: it always counts.
bool covers(const Square& q, const ZPoint* stampEnd, const ZPoint* end) {
    if (stampEnd->z != 0 || end->z != 0) return true;
    const float margin = 2;
    float x = (float)(int)end->x, y = (float)(int)end->y;
    return x + 1 + margin > q.left && x - margin < q.right && y + 1 + margin > q.top &&
           y - margin < q.bottom;
}

ZScreenColor sample(const ZPoint* p) {
    return getScreenPixel((int)p->x, (int)p->y);
}

} // namespace

// Strokes without points (pressed and released between two frames) have no
// ends; they are skipped and do not count in the numbering. A symmetry copy
// takes its stroke's number, so it is stamped with the same style entries.
// Both samples of a stroke come before its own stamps, so they see the
// passes and the stamps of every older stroke.
void Global::drawStamps() {
    std::vector<const ZPath*> strokes;
    std::vector<int> numbers; // the style number s of each stroke
    int number = -1;
    for (const DrawnStroke& drawn : drawnStrokes()) {
        if (drawn.path->points.empty()) continue;
        if (drawn.path == drawn.original) number++;
        strokes.push_back(drawn.path);
        numbers.push_back(number);
    }
    // End 2i is stroke i's last point (back), end 2i + 1 its first (front).
    std::vector<ZScreenColor> colours(2 * strokes.size());
    std::vector<std::vector<size_t>> rereads(strokes.size());
    coveredEnds = 0;
    if (cachingFrame) planStampReads(strokes, numbers, colours, rereads);

    for (size_t i = 0; i < strokes.size(); i++) {
        const ZPoint* first = strokes[i]->points.front();
        const ZPoint* last = strokes[i]->points.back();
        if (!cachingFrame) {
            zktoolkit::PixelReadRun run;
            colours[2 * i] = sample(last);
            colours[2 * i + 1] = sample(first);
        } else if (!rereads[i].empty()) {
            zktoolkit::PixelReadRun run;
            for (size_t e : rereads[i])
                colours[e] =
                    sample(e % 2 ? strokes[e / 2]->points.front() : strokes[e / 2]->points.back());
        }
        const ZScreenColor& back = colours[2 * i];
        const ZScreenColor& front = colours[2 * i + 1];
        const int s = numbers[i];
        const int b = 100 * s;

        zgl::pushMatrix();
        placeStamp(last, style[b]);
        if (s != 0) {
            drawStamp(style, b + 12, b + 2, b + 5, back, blots);
            drawStamp(style, b + 10, b + 9, b + 5, back, stars);
        }
        zgl::popMatrix();

        zgl::pushMatrix();
        placeStamp(first, style[b + 1]);
        drawStamp(style, b + 13, b + 3, b + 6, front, blots);
        drawStamp(style, b + 11, b + 10, b + 5, front, stars);
        zgl::popMatrix();
    }
}

// With the caches, the frame is read once for every end, in one run of
// reads right after the passes. An end that a stamp of an older stroke may
// cover must be read again after that stamp is drawn and before its own
// stroke's stamps: anywhere in that stretch. Each read again waits for the
// drawing, so the ends are gathered into as few runs as their stretches
// allow (each run placed at the end of the first stretch not yet served).
// The stamps' squares need the style entries of every stroke before any is
// drawn; the table grows in index order whatever reads it first, and
// nothing else draws random numbers in this phase, so the values are the
// same.
void Global::planStampReads(const std::vector<const ZPath*>& strokes,
                            const std::vector<int>& numbers, std::vector<ZScreenColor>& colours,
                            std::vector<std::vector<size_t>>& rereads) {
    size_t n = strokes.size();
    {
        zktoolkit::PixelReadRun run;
        for (size_t s = 0; s < n; s++) {
            colours[2 * s] = sample(strokes[s]->points.back());
            colours[2 * s + 1] = sample(strokes[s]->points.front());
        }
    }
    std::vector<Square> backSquares(n), frontSquares(n);
    for (size_t s = 0; s < n; s++) {
        const int b = 100 * numbers[s];
        backSquares[s] = stampSquare(strokes[s]->points.back(), style[b],
                                     chosen(blots, style[b + 5]), chosen(stars, style[b + 5]));
        frontSquares[s] = stampSquare(strokes[s]->points.front(), style[b + 1],
                                      chosen(blots, style[b + 6]), chosen(stars, style[b + 5]));
    }
    long runAt = -1; // the stroke before whose stamps the last run reads
    for (size_t e = 0; e < 2 * n; e++) {
        size_t s = e / 2;
        const ZPoint* end = e % 2 ? strokes[s]->points.front() : strokes[s]->points.back();
        // The newest older stroke whose stamps may cover the end (the
        // first stroke has no back stamps).
        long coveredBy = -1;
        for (size_t j = s; j-- > 0 && coveredBy < 0;)
            if ((numbers[j] != 0 && covers(backSquares[j], strokes[j]->points.back(), end)) ||
                covers(frontSquares[j], strokes[j]->points.front(), end))
                coveredBy = (long)j;
        if (coveredBy < 0) continue;
        coveredEnds++;
        if (runAt <= coveredBy) runAt = (long)s;
        rereads[(size_t)runAt].push_back(e);
    }
}
