/// \file
/// Saves what a batched draw changes and puts it back when it goes out of
/// scope: the 2-D texture binding, the array buffer binding and the client
/// arrays (enables, pointers and the buffers they point into).
#pragma once

#include "draw/ZScopedTextureBinding.h"

/// Restores what a batched draw changes when the scope ends.
class ZScopedDrawState {
  public:
    /// Keeps the texture binding, the array buffer binding and the client arrays.
    ZScopedDrawState();
    /// Puts them back, each array's pointer with the buffer it was set with.
    ~ZScopedDrawState();
    /// Not copyable.
    ZScopedDrawState(const ZScopedDrawState&) = delete;
    /// Not copy-assignable.
    ZScopedDrawState& operator=(const ZScopedDrawState&) = delete;

    /// The client arrays kept: vertex, normal, colour, texture coordinate.
    static constexpr int kArrays = 4;

  private:
    // One client array's settings.
    struct Array {
        bool enabled = false;
        int size = 4, type = 0, stride = 0, buffer = 0;
        void* pointer = nullptr;
    };
    ZScopedTextureBinding texture;
    int arrayBuffer = 0;
    Array arrays[kArrays];
};
