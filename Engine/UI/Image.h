#pragma once
// A UI picture: a sprite (or a plain colour quad without one) stretched over the node's rectangle,
// optionally keeping the sprite's aspect. Filled images show only part of it: a horizontal fill
// from the left or right edge, or a radial fill sweeping round the centre from the bottom, right,
// top or left, clockwise or not; fillAmount (0..1) is how much shows (progress bars, count-down
// rings).
#include "Engine/Core/Rect.h"
#include "Engine/UI/Graphic.h"
#include <memory>
#include <string>

namespace Engine {

class Sprite;

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Radial360 };
    // fillOrigin values.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum Origin360 { Bottom = 0, RadialRight = 1, Top = 2, RadialLeft = 3 };

    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { _sprite = std::move(s); }
    Type type() const { return _type; }
    void SetType(Type t) { _type = t; }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float f) { _fillAmount = Mathf::Clamp01(f); }
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int o) { _fillOrigin = o; }
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool cw) { _fillClockwise = cw; }
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on) { _preserveAspect = on; }

    // The local rectangle actually drawn (the node's, narrowed when keeping the sprite's aspect).
    Rect drawRect() const;

    void Draw(const UIDrawContext& ctx) override;
    // Template fields: sprite (asset path), imageType ("Simple", "Filled"), fillMethod ("Horizontal",
    // "Radial360"), fillAmount, fillOrigin, fillClockwise, preserveAspect, and the graphic's.
    void Deserialize(const nlohmann::json& fields) override;

    // Points of the filled part in the unit square (0..1 both ways, y up), as a fan around
    // points[0] for radial fills and as a quad (bottom left, top left, top right, bottom right)
    // for horizontal ones. Empty when nothing shows.
    static std::vector<Vector2> FillPolygon(FillMethod method, float amount, int origin, bool clockwise);

private:
    std::shared_ptr<Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1.0f;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
};

} // namespace Engine
