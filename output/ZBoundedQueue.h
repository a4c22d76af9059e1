// A first-in first-out queue between threads that holds at most a fixed
// number of items: a producer that runs ahead waits, so memory stays flat
// however long it produces.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

template <typename T> class ZBoundedQueue {
  public:
    explicit ZBoundedQueue(size_t capacity) : capacity(capacity ? capacity : 1) {}

    // Appends item, waiting while the queue is full; false (item dropped)
    // once the queue is closed.
    bool push(T item) {
        std::unique_lock<std::mutex> lock(m);
        notFull.wait(lock, [this] { return closed || items.size() < capacity; });
        if (closed) return false;
        items.push_back(std::move(item));
        notEmpty.notify_one();
        return true;
    }
    // Takes the oldest item into *out, waiting for one; false when the
    // queue is closed and empty.
    bool pop(T* out) {
        std::unique_lock<std::mutex> lock(m);
        notEmpty.wait(lock, [this] { return closed || !items.empty(); });
        if (items.empty()) return false;
        *out = std::move(items.front());
        items.pop_front();
        notFull.notify_one();
        return true;
    }
    // No more pushes; pops drain what is left, then return false.
    void close() {
        std::lock_guard<std::mutex> lock(m);
        closed = true;
        notEmpty.notify_all();
        notFull.notify_all();
    }

  private:
    size_t capacity;
    std::mutex m;
    std::condition_variable notEmpty, notFull;
    std::deque<T> items;
    bool closed = false;
};
