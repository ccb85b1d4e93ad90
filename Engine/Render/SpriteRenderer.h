#pragma once
// Draws a sprite at its object's transform: centred on the position, turned by the rotation about
// z, sized by the sprite's world size times the transform's lossy scale (a negative scale
// mirrors), tinted by colour (alpha included) and mirrored by flipX / flipY. SVG sprites are
// rasterised at the pixel size they are drawn at.
#include "Engine/Render/Renderer.h"
#include <memory>

namespace Engine {

class Sprite;

class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { _sprite = std::move(s); }
    const Color& color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    bool flipX() const { return _flipX; }
    void SetFlipX(bool on) { _flipX = on; }
    bool flipY() const { return _flipY; }
    void SetFlipY(bool on) { _flipY = on; }

    // World size as drawn (sprite size × lossy scale, unsigned); zero without a sprite.
    Vector2 drawnSize() const;

    bool WorldBounds(Rect& out) const override;
    void Draw(const RenderContext& ctx) const override;
    // {"sprite": "Assets/...svg", "color": "#RRGGBBAA" or [r, g, b, a], "sortingOrder": 3,
    //  "flipX": false, "flipY": false, "enabled": true}. A sprite that does not load is logged
    // and leaves the renderer without a sprite.
    void Deserialize(const nlohmann::json& fields) override;

private:
    std::shared_ptr<Sprite> _sprite;
    Color _color = Color::white();
    bool _flipX = false, _flipY = false;
};

} // namespace Engine
