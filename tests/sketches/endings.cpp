// A sketch for the tests of how a run ends: its stop() hook says when it
// runs (on standard output), and ZK_ENDING picks a way to end.
//   block        on the third frame, "blocking" on standard output, then
//                waits for ever opening the FIFO ZK_ENDING_FIFO
//   slow         from the third frame on, "painting" once, 20 ms a frame
//   stop-throws  stop() throws a two-line std::runtime_error
//   long         the second frame throws a 1 MiB message of many lines
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "toolkit/run.h"
#include "toolkit/zktoolkit.h"

namespace {

std::string ending() {
    const char* e = std::getenv("ZK_ENDING");
    return e ? e : "";
}

void say(const char* text) {
    std::fputs(text, stdout);
    std::fflush(stdout);
}

} // namespace

void zktoolkit::loop() {
    if (ending() == "block" && ticks() == 2) {
        say("blocking\n");
        const char* fifo = std::getenv("ZK_ENDING_FIFO");
        int fd = ::open(fifo ? fifo : "", O_RDONLY); // no writer ever comes
        if (fd >= 0) ::close(fd);
    } else if (ending() == "slow" && ticks() >= 2) {
        if (ticks() == 2) say("painting\n");
        ::usleep(20000);
    } else if (ending() == "long" && ticks() == 1) {
        std::string text;
        while (text.size() < (1u << 20))
            text += "a line of a long message\n";
        text.resize(1u << 20);
        throw std::runtime_error(text);
    }
}

void zktoolkit::stop() {
    if (ending() == "stop-throws") throw std::runtime_error("stop() failed\non two lines");
    std::printf("stop() after %d frames\n", ticks());
}

int main(int argc, char** argv) {
    return zktoolkit::run(argc, argv);
}
