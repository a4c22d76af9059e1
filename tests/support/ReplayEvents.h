// The events of a recording as a list, for tests that compare them.
#pragma once

#include <vector>

#include "shell/ZInputEvent.h"
#include "record/ZReplay.h"

// The events the replay has still to hand over, taken from it without
// handing them over (it is finished afterwards).
inline std::vector<ZInputEvent> takeEvents(ZReplay& replay) {
    std::vector<ZInputEvent> events;
    for (const ZInputEvent* e = replay.peek(); e; e = replay.peek()) {
        events.push_back(*e);
        replay.pop();
    }
    return events;
}
