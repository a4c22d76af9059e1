/*
 * Reads the command line in one pass from left to right, filling an Options that starts from its
 * defaults, so the last of a repeated option wins. Each argument is first sorted by whether it
 * takes a value and whether it chooses a backend, then stored. A wrong argument ends the process
 * from inside the loop, so a caller only gets a complete result.
 */
#include "bench/options.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace vuxbench {

namespace {

[[noreturn]] void usage() {
    std::fprintf(stderr,
                 "usage: vuxbench [--frames N] [--scenes still,drawing,logo,long,toolkit-text,"
                 "toolkit-images,toolkit-paths,toolkit-styled,shapes,toolkit-drawat,held,offline,history] "
                 "[--verbose] [--driver-format]\n"
                 "                [--only uncached|cached|uncached-discard|cached-discard]\n"
                 "                [--renderers gl1,gles3 | --renderer gl1|gles3 "
                 "[--pictures DIR]]\n");
    std::exit(2);
}

// The items of a comma-separated list.
std::vector<std::string> commaList(const char* text) {
    std::vector<std::string> out;
    std::stringstream list(text);
    std::string item;
    // An empty text gives no items, "a,,b" gives an empty one in the middle, and "a," gives just
    // "a".
    while (std::getline(list, item, ','))
        out.push_back(item);
    return out;
}

bool isRenderer(const std::string& name) { return name == "gl1" || name == "gles3"; }

} // namespace

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool backend = a == "--renderers" || a == "--renderer" || a == "--pictures";
        bool valued = backend || a == "--frames" || a == "--scenes" || a == "--only";
        // Must come before value is used: building a string from null is undefined.
        if (valued && !value) usage();
        // "--frames 5 --renderer gl1" leaves passOn as "--frames", "5".
        if (!backend) o.passOn.push_back(a);
        if (valued && !backend) o.passOn.push_back(value);
        if (valued) i++;
        if (a == "--renderers") {
            o.renderers = commaList(value);
            // all_of is true for an empty list, so that case needs its own test.
            if (o.renderers.empty() ||
                !std::all_of(o.renderers.begin(), o.renderers.end(), isRenderer))
                usage();
        } else if (a == "--renderer") {
            o.renderer = value;
            if (!isRenderer(o.renderer)) usage();
        } else if (a == "--pictures") {
            o.pictures = value;
        } else if (a == "--frames") {
            o.frames = std::atoi(value);
            // atoi gives 0 for text without a leading number, which is refused here too.
            if (o.frames < 1) usage();
        } else if (a == "--scenes") {
            o.names = commaList(value);
        } else if (a == "--only") {
            o.only = value;
        } else if (a == "--driver-format") {
            o.likeWindow = false;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else {
            usage();
        }
    }
    return o;
}

} // namespace vuxbench
