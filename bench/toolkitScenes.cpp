#include "bench/toolkitScenes.h"

#include "zgl/zgl.h"
#include <Magick++.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <unistd.h>

#include "bench/measure.h"
#include "bench/pictures.h"
#include "gfx/ZImage.h"
#include "gfx/ZImageBatch.h"
#include "gfx/ZStyle.h"
#include "gfx/ZelkFont.h"
#include "gfx/shapes.h"
#include "gfx/transforms.h"
#include "path/ZPath.h"
#include "shell/shell.h"

namespace {

using vuxbench::median;
using vuxbench::readPixels;
using vuxbench::Shapes;
using Clock = std::chrono::steady_clock;

const int kWidth = 1440, kHeight = 900;

std::vector<uint8_t> readFrame() {
    return readPixels(kWidth, kHeight, zgl::RGBA);
}

// One frame in the shell's frame transform (one unit per pixel, y down).
void frame(const std::function<void()>& draw) {
    zgl::clearColor(0, 0, 0, 1);
    zgl::clear(zgl::COLOR_BUFFER_BIT | zgl::DEPTH_BUFFER_BIT);
    zgl::pushMatrix();
    zgl::translatef(-kWidth / 2.0f, kHeight / 2.0f, -kHeight / 2.0f);
    zgl::scalef(1, -1, 1);
    draw();
    zgl::popMatrix();
    zgl::finish();
}

// Frames of the two ways taken in turns, so that other load on the machine
// weighs on both alike; the medians and the last picture of each.
void report(const char* name, int frames, const std::function<void()>& today,
            const std::function<void()>& batched) {
    frame(today); // warm-up: atlases, vertex arrays and driver caches
    frame(batched);
    std::vector<double> ms[2];
    std::vector<uint8_t> picture[2];
    for (int f = 0; f < frames; f++) {
        for (int way = 0; way < 2; way++) {
            Clock::time_point t = Clock::now();
            frame(way == 0 ? today : batched);
            ms[way].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
            if (f == frames - 1) picture[way] = readFrame();
        }
    }
    int diff = 0;
    for (size_t i = 0; i < picture[0].size(); i++)
        diff = std::max(diff, std::abs((int)picture[0][i] - (int)picture[1][i]));
    double a = median(ms[0]), b = median(ms[1]);
    std::string key = name;
    double versusGl1 = std::max(vuxbench::againstGl1(key + ".today", picture[0], 4),
                                vuxbench::againstGl1(key + ".new", picture[1], 4));
    std::printf("scene=%s renderer=%s frames=%d today_ms=%.2f new_ms=%.2f speedup=%.2f "
                "max_diff=%d%s\n",
                name, zgl::rendererName(), frames, a, b, a / b, diff,
                vuxbench::gl1Field(versusGl1).c_str());
    std::fflush(stdout);
}

// Six texts of words and line breaks, 11,838 glyphs in all.
std::vector<std::string> pages() {
    Shapes r(5);
    std::vector<std::string> out(6);
    int total = 0, column = 0;
    for (int k = 0; total < 11838; k = (k + 1) % 6) {
        std::string& page = out[k];
        int n = 2 + (int)(r.next() * 8);
        for (int i = 0; i < n && total < 11838; i++, total++)
            page += (char)('a' + (int)(r.next() * 26) - (i == 0 && r.next() < 0.2f ? 32 : 0));
        if (total < 11838) {
            page += column > 90 ? '\n' : ' ';
            column = column > 90 ? 0 : column + n + 1;
            if (page.back() == ' ') total++;
        }
    }
    return out;
}

// 24-pixel glyphs in 32-pixel cells, one texel a pixel: three pages as
// lines, three word-wrapped, in different colours.
void textScene(int frames) {
    ZelkFont font("media/usethis.ttf", 24, 1, 1, 1);
    std::vector<std::string> text = pages();
    auto draw = [&] {
        for (size_t k = 0; k < text.size(); k++) {
            zgl::color4f(1, 0.5f + 0.1f * (float)k, 1 - 0.15f * (float)k, 0.8f);
            zgl::pushMatrix();
            zgl::translatef(10 + 4.0f * (float)k, 30 + 7.0f * (float)k, 0);
            if (k % 2)
                font.drawStringBoxWrap(text[k].c_str(), 32, 1.05f, 1400, 0, 0);
            else
                font.drawString(text[k].c_str(), 32, 1.05f);
            zgl::popMatrix();
        }
    };
    report(
        "toolkit-text", frames, [&] { font.drawGlyphLists = true, draw(); },
        [&] { font.drawGlyphLists = false, draw(); });
}

// A 64 x 64 stamp with soft alpha, from the painter's first blot.
std::unique_ptr<ZImage> smallStamp() {
    char dir[] = "/tmp/vuxbench-XXXXXX";
    if (!mkdtemp(dir)) return nullptr;
    std::string path = std::string(dir) + "/stamp.png";
    Magick::Image blot("media/blots/00.png");
    blot.resize(Magick::Geometry(64, 64));
    blot.write(path);
    std::unique_ptr<ZImage> image(new ZImage(path.c_str()));
    std::remove(path.c_str());
    rmdir(dir);
    return image;
}

// 2,000 top-left corners (x, y pairs) of 64-pixel squares inside the frame,
// the same for a seed in every run.
std::vector<float> scatteredCorners(uint32_t seed) {
    std::vector<float> xy;
    Shapes r(seed);
    for (int i = 0; i < 2000; i++) {
        xy.push_back(r.next() * (kWidth - 64));
        xy.push_back(r.next() * (kHeight - 64));
    }
    return xy;
}

// 2,000 alpha-blended 64-pixel squares of one image at scattered places.
void imageScene(int frames) {
    std::unique_ptr<ZImage> image = smallStamp();
    if (!image) return;
    const std::vector<float> xy = scatteredCorners(11);
    ZImageBatch batch(*image);
    zgl::color4f(1, 0.8f, 0.6f, 0.7f);
    report(
        "toolkit-images", frames,
        [&] {
            for (size_t i = 0; i < xy.size(); i += 2) {
                zgl::pushMatrix();
                zgl::translatef(xy[i], xy[i + 1], 0);
                image->draw();
                zgl::popMatrix();
            }
        },
        [&] {
            batch.clear();
            for (size_t i = 0; i < xy.size(); i += 2)
                batch.add(xy[i], xy[i + 1]);
            batch.draw();
        });
}

// 50 thick polylines of 200 points. stroke() has one way of drawing only:
// both runs draw it, and the line shows that it is no slower than before
// (the text and image runs before it leave the GL state as they found it).
void pathScene(int frames) {
    Shapes r(3);
    std::vector<std::unique_ptr<ZPath>> paths;
    for (int i = 0; i < 50; i++) {
        std::unique_ptr<ZPath> p(new ZPath());
        float x = r.next() * kWidth, y = r.next() * kHeight, heading = r.next() * 6.28f;
        for (int k = 0; k < 200; k++) {
            p->points.push_back(new ZPoint(x, y, 0));
            heading += (r.next() - 0.5f) * 0.4f;
            x = std::min(std::max(x + 6 * std::cos(heading), 0.0f), (float)kWidth);
            y = std::min(std::max(y + 6 * std::sin(heading), 0.0f), (float)kHeight);
        }
        p->width = 0.2f + r.next() * 0.3f; // brush: 8 to 24 units wide at this spacing
        p->filled = true;
        p->outlined = true;
        p->widthMode = 2;
        paths.push_back(std::move(p));
    }
    auto strokes = [&] {
        zgl::color4f(0.3f, 0.9f, 0.5f, 0.6f);
        for (const auto& p : paths)
            p->stroke(0, false);
    };
    report("toolkit-paths", frames, strokes, strokes);
}

// 2,000 turned shapes, each filled and outlined in colours of its own:
// today by zgl's matrix calls in degrees, a colour set and a drawX call for
// each part; new by push, translate, rotate, fill, stroke and one styled
// call. The same triangles, so the same pixels; the line shows what the
// style and the checked push cost.
void styledScene(int frames) {
    struct Item {
        float x, y, angle, size;
        ZColor inside, outline;
    };
    Shapes r(11);
    std::vector<Item> items;
    for (int i = 0; i < 2000; i++) {
        Item it{r.next() * kWidth, r.next() * kHeight, r.next() * 6.28f, 8 + r.next() * 24,
                ZColor::fromHSB(r.next(), 0.7f, 1, 0.6f), ZColor(1, 1, 1, 0.8f)};
        items.push_back(it);
    }
    auto today = [&] {
        for (size_t i = 0; i < items.size(); i++) {
            const Item& it = items[i];
            zgl::pushMatrix();
            zgl::translatef(it.x, it.y, 0);
            zgl::rotatef(it.angle * 57.29578f, 0, 0, 1);
            it.inside.glColor();
            if (i % 2) zktoolkit::drawRect(-it.size, -it.size / 2, 2 * it.size, it.size);
            else zktoolkit::drawCircle(0, 0, it.size);
            it.outline.glColor();
            if (i % 2) zktoolkit::drawRectOutline(-it.size, -it.size / 2, 2 * it.size, it.size, 2);
            else zktoolkit::drawCircleOutline(0, 0, it.size, 2);
            zgl::popMatrix();
        }
    };
    auto styled = [&] {
        zktoolkit::strokeWeight(2);
        for (size_t i = 0; i < items.size(); i++) {
            const Item& it = items[i];
            zktoolkit::push();
            zktoolkit::translate(it.x, it.y);
            zktoolkit::rotate(it.angle);
            zktoolkit::fill(it.inside);
            zktoolkit::stroke(it.outline);
            if (i % 2) zktoolkit::rect(-it.size, -it.size / 2, 2 * it.size, it.size);
            else zktoolkit::circle(0, 0, it.size);
            zktoolkit::pop();
        }
    };
    report("toolkit-styled", frames, today, styled);
}

// 5,000 translucent filled circles of radius 4 to 20 and 1,000 outlined
// rectangles, each in a colour of its own, at scattered places: the styled
// calls one shape at a time. Today: each shape sent on its own (one draw a
// shape, as before gathering); new: as the calls gather them.
void shapesScene(int frames) {
    struct Circle {
        float x, y, r;
        ZColor colour;
    };
    struct Box {
        float x, y, w, h;
        ZColor colour;
    };
    Shapes r(17);
    std::vector<Circle> circles;
    for (int i = 0; i < 5000; i++)
        circles.push_back({r.next() * kWidth, r.next() * kHeight, r.range(4, 20),
                           ZColor::fromHSB(r.next(), 0.8f, 1, 0.5f)});
    std::vector<Box> boxes;
    for (int i = 0; i < 1000; i++)
        boxes.push_back({r.next() * (kWidth - 80), r.next() * (kHeight - 60), r.range(10, 80),
                         r.range(10, 60), ZColor::fromHSB(r.next(), 0.5f, 1, 0.8f)});
    auto draw = [&](bool eachOnItsOwn) {
        zktoolkit::noStroke();
        for (const Circle& c : circles) {
            zktoolkit::fill(c.colour);
            zktoolkit::circle(c.x, c.y, c.r);
            if (eachOnItsOwn) zgl::flushBatch();
        }
        zktoolkit::noFill();
        zktoolkit::strokeWeight(1.5f);
        for (const Box& b : boxes) {
            zktoolkit::stroke(b.colour);
            zktoolkit::rect(b.x, b.y, b.w, b.h);
            if (eachOnItsOwn) zgl::flushBatch();
        }
        zktoolkit::fill(ZColor(1, 1, 1, 1));
        zktoolkit::stroke(ZColor(0, 0, 0, 1));
        zktoolkit::strokeWeight(1);
    };
    report("shapes", frames, [&] { draw(true); }, [&] { draw(false); });
}

// 2,000 alpha-blended 64-pixel images at scattered places, one
// ZImage::drawAt each (today) against one ZImageBatch of addAt (new): the
// same quads, so the same pixels.
void placementScene(int frames) {
    std::unique_ptr<ZImage> image = smallStamp();
    if (!image) return;
    const std::vector<float> xy = scatteredCorners(13);
    ZImageBatch batch(*image);
    zgl::color4f(1, 0.8f, 0.6f, 0.7f);
    report(
        "toolkit-drawat", frames,
        [&] {
            for (size_t i = 0; i < xy.size(); i += 2)
                image->drawAt(xy[i], xy[i + 1]);
        },
        [&] {
            batch.clear();
            for (size_t i = 0; i < xy.size(); i += 2)
                batch.addAt(xy[i], xy[i + 1], (float)image->columns(), (float)image->rows());
            batch.draw();
        });
}

} // namespace

void runToolkitScenes(int frames, const std::vector<std::string>& names) {
    auto want = [&](const char* name) { return vuxbench::wanted(names, name); };
    zktoolkit::initGLState();
    zgl::blendFunc(zgl::SRC_ALPHA, zgl::ONE_MINUS_SRC_ALPHA);
    ::reshape(kWidth, kHeight);
    if (want("toolkit-text")) textScene(frames);
    if (want("toolkit-images")) imageScene(frames);
    if (want("toolkit-paths")) pathScene(frames);
    if (want("toolkit-styled")) styledScene(frames);
    if (want("shapes")) shapesScene(frames);
    if (want("toolkit-drawat")) placementScene(frames);
}
