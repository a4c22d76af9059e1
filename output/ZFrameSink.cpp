/*
 * Raises the nice value of a thread or process by 10, at most to 19.
 */
#include "output/ZFrameSink.h"

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>

void ZFrameSink::runBelowPainting(int id) {
    // -1 is also a valid nice value, so errno tells a failure.
    errno = 0;
    int now = getpriority(PRIO_PROCESS, (id_t)id);
    if (errno == 0) setpriority(PRIO_PROCESS, (id_t)id, std::min(19, now + 10));
}
