#pragma once
// Base of what the UI draws (Image, Text): a colour, whether pointers hit it, and its drawing
// through the UI pass. The UI pass hands each graphic the alpha of the canvas groups above it; a
// button's state tint multiplies in on top of the colour.
#include "Engine/Core/Color.h"
#include "Engine/Core/Vector3.h"
#include "Engine/Scene/Behaviour.h"
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace Engine {

class RectTransform;
class Canvas;

struct UIDrawContext {
    SDL_Renderer* renderer = nullptr;
    float screenHeight = 0; // to turn y-up UI space into the renderer's y-down pixels
    float scaleFactor = 1;  // screen pixels per UI unit of the canvas
    float alpha = 1;        // canvas groups above the graphic
};

class Graphic : public Behaviour {
public:
    const Color& color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    float alpha() const { return _color.a; }
    void SetAlpha(float a) { _color.a = a; }
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }

    // Multiplied into the colour when drawn; set by a button or slider for its state.
    const Color& stateTint() const { return _stateTint; }
    void SetStateTint(const Color& c) { _stateTint = c; }

    RectTransform* rectTransform() const;

    // Whether a screen point hits this graphic (inside its rectangle).
    virtual bool Raycast(Vector2 screenPoint) const;
    virtual void Draw(const UIDrawContext& ctx) = 0;

    // Template fields shared by all graphics: color, raycastTarget.
    void Deserialize(const nlohmann::json& fields) override;
    bool WantsUpdate() const override { return false; }

protected:
    Color DrawColor(const UIDrawContext& ctx) const;
    // Draws triangles given in local UI space (x, y) with texture coordinates.
    struct Vertex {
        Vector2 local;
        Vector2 uv;
    };
    // With the texture's pixels (when known), a rectangle is drawn straight into a software frame.
    void Submit(const UIDrawContext& ctx, SDL_Texture* texture, const std::vector<Vertex>& vertices,
                const std::vector<int>& indices, const Color& color,
                const SDL_Surface* pixels = nullptr) const;
    // Two triangles over a local rectangle with the given texture rectangle (u0, v0 top left).
    void SubmitQuad(const UIDrawContext& ctx, SDL_Texture* texture, float x0, float y0, float x1, float y1,
                    float u0, float v0, float u1, float v1, const Color& color,
                    const SDL_Surface* pixels = nullptr) const;

private:
    Color _color = Color::white();
    Color _stateTint = Color::white();
    bool _raycastTarget = true;
};

} // namespace Engine
