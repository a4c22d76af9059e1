// Records which point-sized objects are deleted while a tracker lives, so a
// test can tell that an operation deleted exactly the points it removed.
// The test program's global operator new and delete are replaced for this
// (DeleteTracker.cpp); outside a tracker's life they only forward.
#pragma once

#include <cstddef>

class DeleteTracker {
  public:
    DeleteTracker();
    ~DeleteTracker();
    DeleteTracker(const DeleteTracker&) = delete;
    DeleteTracker& operator=(const DeleteTracker&) = delete;

    bool deleted(const void* p) const;
    size_t count() const;
};
