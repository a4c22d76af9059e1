// Saves what a batched draw changes and puts it back when it goes out of
// scope: the 2-D texture binding, the array buffer binding, the client
// arrays (enables and pointers) and, on request, the current colour.
#pragma once

#include "toolkit/ZScopedTextureBinding.h"

class ZScopedDrawState {
  public:
    // keepColor: the current colour is saved too (for draws that send colours).
    explicit ZScopedDrawState(bool keepColor = false);
    ~ZScopedDrawState();
    ZScopedDrawState(const ZScopedDrawState&) = delete;
    ZScopedDrawState& operator=(const ZScopedDrawState&) = delete;

  private:
    ZScopedTextureBinding texture;
    int arrayBuffer = 0;
    bool keepColor;
    float color[4] = {1, 1, 1, 1};
};
