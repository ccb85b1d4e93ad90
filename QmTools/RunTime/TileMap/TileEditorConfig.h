#pragma once
// The level editor's settings asset: the size of its quick bar and grid, zoom speed and range,
// grid and selection colours, the initial view, and the keys of its tools (SDL key codes).
#include "Engine/Core/Color.h"
#include "Engine/Core/Vector2.h"
#include <SDL_keycode.h>

namespace QmTools::TileMap {

struct TileEditorConfig {
    float QuickBarWidth = 100;
    float GridSize = 32;
    int GridCount = 200;
    float GridScaleSpeed = 0.02f;
    Engine::Color GridColor{0.5f, 0.5f, 0.5f, 1};
    Engine::Color SelectColor{1, 0, 0, 1};
    Engine::Vector2 GridScaleRange{0.1f, 2};
    float GridInitScaleValue = 1;
    float GridInitOffsetX = 0;
    float GridInitOffsetY = 0;

    int moveCode = SDLK_q;
    int rectCode = SDLK_w;
    int addCode = SDLK_e;
    int removeCode = SDLK_r;
    int resetCode = SDLK_a;
    int clearCode = SDLK_s;
    int saveCode = SDLK_d;
};

} // namespace QmTools::TileMap
