/// \file
/// Saves what a batched draw changes and puts it back when it goes out of
/// scope: the 2-D texture binding, the array buffer binding and the client
/// arrays (enables and pointers).
#pragma once

#include "draw/ZScopedTextureBinding.h"

/// Restores what a batched draw changes when the scope ends.
class ZScopedDrawState {
  public:
    ZScopedDrawState();
    ~ZScopedDrawState();
    ZScopedDrawState(const ZScopedDrawState&) = delete;
    ZScopedDrawState& operator=(const ZScopedDrawState&) = delete;

  private:
    ZScopedTextureBinding texture;
    int arrayBuffer = 0;
};
