// vuxbench: the painter's frame cost with and without its caches, on each
// drawing backend.
//
// Each backend (--renderers, gl1 and gles3 by default) runs in a child
// process of its own with ZK_RENDERER set (bench/backends.h); every line
// names it with renderer=NAME after its first word, and the gles3 lines of
// the painter's and the toolkit's scenes end with gles3_vs_gl1=F, the
// fraction of pixels of the last picture with a channel more than 24 levels
// from gl1's (bench/pictures.h). --renderer NAME runs one backend in this
// process.
//
// Paints scripted scenes offscreen at 1440x900, frames run on demand through
// the shell and the input callbacks, each scene four times from a fresh
// painter: without caches, with caches, and both again with
// zgl::RASTERIZER_DISCARD on (the program's own work and vertex processing,
// without the pixel fill). Every frame of the cached run is compared byte for
// byte with the same frame of the uncached run. One line per scene:
//
//   scene=NAME renderer=R frames=N uncached_ms=MEDIAN cached_ms=MEDIAN
//       ratio=R discard_ratio=R2 reads_uncached=K reads_cached=K
//       identical=1|0 [gles3_vs_gl1=F]
//
// where the times are medians of the frames, ratios are cached over uncached
// and reads are the read-backs that wait for drawing in the frame that made
// the most of them. The exit status is 1 if any cached frame differed.
//
// Then the toolkit-* scenes and shapes (bench/toolkitScenes.h): text,
// images, paths and shapes drawn the per-glyph, per-image and per-shape way
// and the batched way, with times and the largest channel difference
// between the two pictures.
//
// Then the held scene (bench/held.h): a button held still for 2,000 frames
// at 64x48, the frame times at the start and at the end, one line a style.
//
// Then the offline scene (bench/offline.h): a scripted replay of 10 x N
// frames painted without output, with --frames and with --video, one line
//   scene=offline renderer=R frames=N paint_ms=... frames_ms=...
//       video_ms=... frames_ratio=... video_ratio=...
// (an output that fails makes the exit status 1 too).
//
// Last the start-up time (launch to the end of the first frame that runs the
// painter's loop), the resident memory and the heap in use (on a software
// rasteriser such as llvmpipe the GPU's memory is the process's heap, so
// these two hold it too), and the heap the undo history holds
// after 50 reshuffles of 60 strokes (with no --scenes, or with history among
// them). --only runs the painter's scenes alone.
//
// Run from the build directory (the painter loads media/...):
//   ./bench/vuxbench [--frames N] [--scenes still,drawing,logo,long,
//                    toolkit-text,toolkit-images,toolkit-paths,toolkit-styled,shapes,
//                    toolkit-drawat,held,
//                    offline,history]
//                    [--verbose] [--driver-format] [--only RUN]
//                    [--renderers gl1,gles3 | --renderer gl1|gles3]
// --frames N       frames per run (30)
// --renderers L    the backends, each in a process of its own (gl1,gles3)
// --renderer R     just R, in this process (--pictures DIR: where the runs
//                  of --renderers pass pictures from gl1 to gles3)
// --verbose        a second line per scene: discard medians, the first
//                  cached frame (which builds the caches), glReadPixels
//                  calls, ends read again under stamps, the style, memory
// --driver-format  the driver's first pbuffer format (10 bits a channel on
//                  Mesa) instead of the window's 8 bits
// --only RUN       just one run of each scene (uncached, cached,
//                  uncached-discard or cached-discard), for profiling
#include "zgl/zgl.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <malloc.h>
#include <unistd.h>
#include <vector>

#include "app/Global.h"
#include "bench/backends.h"
#include "bench/held.h"
#include "bench/measure.h"
#include "bench/offline.h"
#include "bench/options.h"
#include "bench/pictures.h"
#include "bench/scenes.h"
#include "bench/toolkitScenes.h"
#include "path/ZPath.h"
#include "shell/ZOffscreenContext.h"
#include "shell/input.h"
#include "shell/pixels.h"
#include "shell/shell.h"

namespace {

using vuxbench::median;
using vuxbench::Options;
using vuxbench::readPixels;
using vuxbench::Scene;
using vuxbench::Stroke;
using vuxbench::wanted;

const int kWidth = vuxbench::kSceneWidth, kHeight = vuxbench::kSceneHeight;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Milliseconds since this process was started, from the kernel's record of
// its start (10 ms resolution).
double msSinceLaunch() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    // Field 22 (starttime) is the 20th after the command name.
    for (int i = 3; i <= 22 && rest >> field; i++) {
    }
    double startS = std::stod(field) / (double)sysconf(_SC_CLK_TCK);
    timespec now;
    clock_gettime(CLOCK_BOOTTIME, &now);
    return ((double)now.tv_sec + now.tv_nsec * 1e-9 - startS) * 1000.0;
}

// VmRSS or VmHWM of this process, in kB.
long memoryKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    size_t n = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, n, field) == 0 && line[n] == ':')
            return std::atol(line.c_str() + n + 1);
    return -1;
}

// The heap in use, in kB: small blocks and those mapped on their own, in
// every arena (the driver's threads allocate in arenas of their own).
long heapInUseKb() {
    struct mallinfo2 m = mallinfo2();
    return (long)((m.uordblks + m.hblkhd) / 1024);
}

// Free memory the heap keeps from the kernel, in kB.
long heapFreeKb() { return (long)(mallinfo2().fordblks / 1024); }

struct Run {
    std::vector<double> ms;
    std::vector<long> waits, reads;
    std::vector<int> covered;
    double firstMs = 0;
    bool identical = true;
    std::string style;         // how the style draws the strokes
    std::vector<uint8_t> last; // the last frame, when frames are read back
};

std::vector<uint8_t> readFrame() {
    return readPixels(kWidth, kHeight, zgl::RGB);
}

// Resident memory and heap in use of a painting, in kB: with the new
// painter, after the scene's frames, and after a reshuffle and one more
// frame; and the free memory the heap keeps after the frames.
struct Memory {
    long before = -1, painted = -1, reshuffled = -1;
    long heapBefore = -1, heapPainted = -1, heapReshuffled = -1, heapFree = -1;
};

// Paints the scene, then runs and times `frames` frames. A non-null `file`
// receives every frame (record) or supplies the frames to compare with.
Run runScene(const Scene& scene, int frames, bool cached, bool discard, std::FILE* file,
             bool record, Memory* memory = nullptr) {
    vuxbench::restart(cached);
    if (memory) {
        memory->before = memoryKb("VmRSS");
        memory->heapBefore = heapInUseKb();
    }
    vuxbench::paintScene(scene, discard);
    zgl::finish();

    Run run;
    std::vector<uint8_t> expected;
    for (int f = 0; f < frames; f++) {
        vuxbench::feedFrame(scene, f);
        long reads0 = zktoolkit::pixelReads(), waits0 = zktoolkit::pixelReadsWaiting();
        Clock::time_point t = Clock::now();
        _execute_frame();
        zgl::finish();
        double ms = msSince(t);
        if (f == 0) run.firstMs = ms;
        run.ms.push_back(ms);
        run.reads.push_back(zktoolkit::pixelReads() - reads0);
        run.waits.push_back(zktoolkit::pixelReadsWaiting() - waits0);
        run.covered.push_back(instance->coveredEnds);
        if (!file) continue;
        std::vector<uint8_t> frame = readFrame();
        if (f == frames - 1) run.last = frame;
        if (record) {
            std::fwrite(frame.data(), 1, frame.size(), file);
        } else {
            expected.resize(frame.size());
            if (std::fread(expected.data(), 1, expected.size(), file) != expected.size() ||
                expected != frame)
                run.identical = false;
        }
    }
    zgl::disable(zgl::RASTERIZER_DISCARD);
    FingerPrint& style = instance->style;
    run.style = std::string("pass 1 ") + (style[67] > 0.5f ? "brush" : "waist") + ", pass 2 " +
                (style[1] > 0.5f ? "brush" : "band") + " and " +
                (style[0] > 0.5f ? "brush" : "band");
    if (memory) {
        // The caches are full now; a reshuffle must give their memory back.
        memory->painted = memoryKb("VmRSS");
        memory->heapPainted = heapInUseKb();
        memory->heapFree = heapFreeKb();
        keyboardDown(' ', 700, 450);
        _execute_frame();
        zgl::finish();
        memory->reshuffled = memoryKb("VmRSS");
        memory->heapReshuffled = heapInUseKb();
    }
    return run;
}

// What the history behind undo and redo holds after a long session: 50
// reshuffles of the still scene's 60 strokes, each style table grown as the
// stamps of 60 strokes read it. The heap in use is compared before and after
// (no frame runs in between, so the GL driver's own allocations stay out).
struct HistoryMemory {
    int reshuffles = 50;
    long strokes = 0, points = 0, styleEntries = 0;
    double heapKb = 0;
};

HistoryMemory measureHistory(const Scene& scene) {
    HistoryMemory h;
    vuxbench::restart(false);
    size_t before = mallinfo2().uordblks;
    for (int r = 0; r < h.reshuffles; r++) {
        for (const Stroke& s : scene.finished) {
            vuxbench::capture(s, (int)s.size(), true);
            h.strokes++;
            h.points += (long)s.size();
        }
        instance->style[100 * ((int)scene.finished.size() - 1) + 13];
        h.styleEntries += (long)instance->style.entries.size();
        keyboardDown(' ', 700, 450);
    }
    h.heapKb = ((double)mallinfo2().uordblks - (double)before) / 1024.0;
    return h;
}

long maxOf(const std::vector<long>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// The most waiting reads of a frame beyond those its covered stroke ends
// allow: the goal is at most 3.
long worstExcess(const Run& r) {
    long worst = 0;
    for (size_t i = 0; i < r.waits.size(); i++)
        worst = std::max(worst, r.waits[i] - r.covered[i]);
    return worst;
}

// One scene's four runs and its line (and with --verbose two more); false
// when a cached frame differed. `memory` receives the cached run's memory.
bool measureScene(const Scene& scene, const Options& o, Memory* memory) {
    const char* renderer = zgl::rendererName();
    std::FILE* file = std::tmpfile();
    if (!file) {
        std::perror("vuxbench: temporary file");
        std::exit(1);
    }
    Run plain = runScene(scene, o.frames, false, false, file, true);
    std::rewind(file);
    Run cached = runScene(scene, o.frames, true, false, file, false, memory);
    std::fclose(file);
    Run plainDiscard = runScene(scene, o.frames, false, true, nullptr, false);
    Run cachedDiscard = runScene(scene, o.frames, true, true, nullptr, false);

    double u = median(plain.ms), c = median(cached.ms);
    double ud = median(plainDiscard.ms), cd = median(cachedDiscard.ms);
    std::string versusGl1 = vuxbench::gl1Field(vuxbench::againstGl1(scene.name, plain.last, 3));
    std::printf("scene=%s renderer=%s frames=%d uncached_ms=%.2f cached_ms=%.2f ratio=%.4f "
                "discard_ratio=%.4f reads_uncached=%ld reads_cached=%ld identical=%d%s\n",
                scene.name.c_str(), renderer, o.frames, u, c, c / u, cd / ud, maxOf(plain.waits),
                maxOf(cached.waits), cached.identical ? 1 : 0, versusGl1.c_str());
    if (o.verbose)
        std::printf("  %s: discard uncached_ms=%.2f cached_ms=%.2f; first cached frame "
                    "%.2f ms (%.2f discard); glReadPixels per frame uncached=%ld "
                    "cached=%ld; covered ends max=%d; waiting reads beyond covered ends "
                    "max=%ld; style: %s\n",
                    scene.name.c_str(), ud, cd, cached.firstMs, cachedDiscard.firstMs,
                    maxOf(plain.reads), maxOf(cached.reads),
                    cached.covered.empty()
                        ? 0
                        : *std::max_element(cached.covered.begin(), cached.covered.end()),
                    worstExcess(cached), cached.style.c_str());
    if (o.verbose)
        std::printf("  %s: resident kB with the cached painter: new %ld, painted %ld, "
                    "after a reshuffle %ld\n",
                    scene.name.c_str(), memory->before, memory->painted, memory->reshuffled);
    std::fflush(stdout);
    return cached.identical;
}

// The first word of the driver's name (llvmpipe, softpipe, ...).
std::string driverName() {
    const char* name = zgl::getString(zgl::RENDERER);
    std::string text = name ? name : "unknown";
    return text.substr(0, text.find(' '));
}

// Resident memory of the cached still painting (the new painter, the
// painting with its caches full, after a reshuffle) and the peak of the
// whole run; the heap in use at the same three points and the free memory
// it keeps. On a software rasteriser (llvmpipe) textures and buffers are
// heap blocks of the process, so the GPU's memory is in both.
void printMemory(const Memory& m) {
    std::printf("memory_kb renderer=%s before_painting=%ld painted=%ld after_reshuffle=%ld "
                "peak=%ld heap_before_painting=%ld heap_painted=%ld heap_after_reshuffle=%ld "
                "heap_free=%ld driver=%s\n",
                zgl::rendererName(), m.before, m.painted, m.reshuffled, memoryKb("VmHWM"),
                m.heapBefore, m.heapPainted, m.heapReshuffled, m.heapFree, driverName().c_str());
}

// --only: one run of each painter scene, timed.
void runOnly(const Options& o) {
    bool cached = o.only.compare(0, 6, "cached") == 0;
    bool discard = o.only.find("discard") != std::string::npos;
    for (const Scene& scene : vuxbench::allScenes()) {
        if (!wanted(o.names, scene.name)) continue;
        Run r = runScene(scene, o.frames, cached, discard, nullptr, false);
        std::printf("scene=%s renderer=%s run=%s frames=%d median_ms=%.2f first_ms=%.2f\n",
                    scene.name.c_str(), zgl::rendererName(), o.only.c_str(), o.frames,
                    median(r.ms), r.firstMs);
    }
}

// The painter's scenes, the toolkit's, held and offline, each when wanted;
// false when a cached frame differed or an output failed. `still`
// receives the memory of the cached still painting.
bool runScenes(const Options& o, Memory* still) {
    bool allIdentical = true;
    for (const Scene& scene : vuxbench::allScenes()) {
        if (!wanted(o.names, scene.name)) continue;
        Memory memory;
        allIdentical = measureScene(scene, o, &memory) && allIdentical;
        if (scene.name == "still") *still = memory;
    }
    runToolkitScenes(o.frames, o.names);
    // A button held still for 2,000 frames in a small window, with ribbons
    // as brush strokes (the first style after a space); then 300 frames in
    // the first style, whose bands' triangles of the held points cover the
    // window, so that filling them costs what their number does.
    if (wanted(o.names, "held")) {
        if (!vuxbench::runHeld(2000, 64, 48, 1)) allIdentical = false;
        if (!vuxbench::runHeld(300, 64, 48, 0)) allIdentical = false;
    }
    if (wanted(o.names, "offline") && !vuxbench::runOffline(10 * o.frames, kWidth, kHeight))
        allIdentical = false;
    return allIdentical;
}

// Every scene on the backend chosen for this process; 0, or 1 when a cached
// frame differed or an output failed.
int runHere(const Options& o) {
    // Start-up as the program makes it: context, shared font, painter with
    // its images and fonts, then the first frame that runs the loop.
    std::unique_ptr<ZOffscreenContext> context;
    try {
        context.reset(new ZOffscreenContext(kWidth, kHeight, o.likeWindow));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vuxbench: %s\n", e.what());
        return 1;
    }
    _execute_frame();
    _execute_frame();
    zgl::finish();
    double startupMs = msSinceLaunch();

    bool allIdentical = true;
    Memory stillMemory;
    if (o.only.empty())
        allIdentical = runScenes(o, &stillMemory);
    else
        runOnly(o);
    std::printf("startup_ms=%.0f renderer=%s\n", startupMs, zgl::rendererName());
    printMemory(stillMemory);
    if (wanted(o.names, "history") && o.only.empty()) {
        HistoryMemory h = measureHistory(vuxbench::allScenes().front());
        std::printf("history renderer=%s reshuffles=%d strokes=%ld points=%ld style_entries=%ld "
                    "heap_kb=%.0f bytes_per_point=%.1f\n",
                    zgl::rendererName(), h.reshuffles, h.strokes, h.points, h.styleEntries,
                    h.heapKb, h.heapKb * 1024.0 / (double)h.points);
    }
    delete instance;
    instance = nullptr;
    return allIdentical ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    Options o = vuxbench::parse(argc, argv);
    if (o.renderer.empty()) return vuxbench::runEachBackend(o.renderers, o.passOn);
    // The context made next takes its backend from ZK_RENDERER too.
    setenv("ZK_RENDERER", o.renderer.c_str(), 1);
    std::string error;
    if (!zgl::chooseRenderer(o.renderer, &error)) {
        std::fprintf(stderr, "vuxbench: %s\n", error.c_str());
        return 2;
    }
    vuxbench::setPictureDirectory(o.pictures);
    return runHere(o);
}
