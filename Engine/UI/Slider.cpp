/*
 * Keeps a value within a range and mirrors it into the anchors of a fill and a handle. Setters and
 * pointer input all end in Set, which cleans the value, refreshes the visuals and then raises
 * onValueChanged. Pointer positions become a fraction along the area first, then a value. The fill
 * and handle may be given as objects or as paths, which are resolved when first needed.
 */
#include "Engine/UI/Slider.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIFields.h"

namespace Engine {

// Clamps before rounding: with whole numbers in a range of 0 to 10, 12.4 gives 10 and 3.6 gives 4.
float Slider::Clean(float v) const {
    v = Mathf::Clamp(v, _minValue, _maxValue);
    if (_wholeNumbers) v = Mathf::Round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    v = Clean(v);
    // Compares the cleaned value, so dragging past an end or within one whole step raises no
    // event.
    if (v == _value) return;
    _value = v;
    // Refreshed before the event, so listeners find the fill and handle already at the new value.
    RefreshVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    // An empty range reads as 0, which avoids dividing by its zero length.
    return _maxValue == _minValue ? 0.0f : Mathf::InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Mathf::Lerp(_minValue, _maxValue, n));
}

void Slider::SetMinValue(float v) {
    _minValue = v;
    // Drags the other end along so the range never turns inside out; SetMaxValue does the same
    // downwards.
    if (_maxValue < _minValue) _maxValue = _minValue;
    Set(_value, true);
    // Set returns early when the value itself is unchanged, but its fraction has moved: 5 is 0.5
    // of 0 to 10 and 0.25 of 0 to 20.
    RefreshVisuals();
}

void Slider::SetMaxValue(float v) {
    _maxValue = v;
    if (_minValue > _maxValue) _minValue = _maxValue;
    Set(_value, true);
    RefreshVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    _wholeNumbers = on;
    Set(_value, true);
}

RectTransform* Slider::Resolve(WeakRef<RectTransform>& ref, const std::string& path) const {
    // Retried while the reference is empty, so a path read before the child objects exist still
    // resolves later.
    if (!ref && !path.empty() && gameObject())
        if (Transform* t = transform()->Find(path)) ref = RectTransform::Of(t->gameObject());
    return ref.Get();
}

RectTransform* Slider::fillRect() const {
    return const_cast<Slider*>(this)->Resolve(_fillRect, _fillPath);
}
RectTransform* Slider::handleRect() const {
    return const_cast<Slider*>(this)->Resolve(_handleRect, _handlePath);
}

void Slider::SetFillRect(RectTransform* r) {
    _fillRect = r;
    // Without this, an empty reference would be filled again from the old template path.
    _fillPath.clear();
    RefreshVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    _handleRect = r;
    _handlePath.clear();
    RefreshVisuals();
}

void Slider::RefreshVisuals() {
    Selectable::RefreshVisuals();
    if (!gameObject()) return;
    float n = normalizedValue();
    bool reverse = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    bool vertical = _direction == Direction::BottomToTop || _direction == Direction::TopToBottom;
    if (RectTransform* fill = fillRect()) {
        auto* image = fill->GetComponent<Image>();
        if (image && image->type() == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else {
            Vector2 lo = Vector2::zero(), hi = Vector2::one();
            // Picks the one anchor edge that moves. At 0.3, LeftToRight spans 0 to 0.3 and
            // RightToLeft spans 0.7 to 1.
            float& a = vertical ? (reverse ? lo.y : hi.y) : (reverse ? lo.x : hi.x);
            a = reverse ? 1.0f - n : n;
            if (fill->anchorMin() != lo || fill->anchorMax() != hi) fill->SetAnchors(lo, hi);
        }
    }
    if (RectTransform* handle = handleRect()) {
        // Both anchors meet at one point along the sliding axis; the other axis keeps the anchors
        // the handle already has.
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        float p = reverse ? 1.0f - n : n;
        if (vertical)
            lo.y = hi.y = p;
        else
            lo.x = hi.x = p;
        if (handle->anchorMin() != lo || handle->anchorMax() != hi) handle->SetAnchors(lo, hi);
    }
}

void Slider::FromPointer(Vector2 screen) {
    // Along the area the fill or handle moves in (their parent), else along the slider itself.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = fillRect()) area = f->parentRect();
    if (!area) area = RectTransform::Of(gameObject());
    if (!area) return;
    Vector3 local = area->transform()->InverseTransformPoint(Vector3(screen.x, screen.y, 0));
    Rect r = area->rect();
    bool vertical = _direction == Direction::BottomToTop || _direction == Direction::TopToBottom;
    bool reverse = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    float n = vertical ? Mathf::InverseLerp(r.yMin(), r.yMax(), local.y)
                       : Mathf::InverseLerp(r.xMin(), r.xMax(), local.x);
    // For RightToLeft, a press a quarter of the way from the left edge gives n 0.25 and sets 0.75.
    SetNormalizedValue(reverse ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base call comes first so the press is recorded even when the value may not change.
    Selectable::OnPointerDown(e);
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    FromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    FromPointer(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData&) {}

void Slider::Deserialize(const nlohmann::json& f) {
    Selectable::Deserialize(f);
    const char* c = "Slider";
    UIFields::Read(f, c, "minValue", _minValue);
    UIFields::Read(f, c, "maxValue", _maxValue);
    if (_maxValue < _minValue) UIFields::Fail(c, "maxValue", "a value not below minValue");
    UIFields::Read(f, c, "wholeNumbers", _wholeNumbers);
    static const char* const kDirections[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
    int d;
    if (UIFields::ReadEnum(f, c, "direction", kDirections, d)) _direction = static_cast<Direction>(d);
    if (UIFields::Read(f, c, "fillRect", _fillPath)) _fillRect.Reset();
    if (UIFields::Read(f, c, "handleRect", _handlePath)) _handleRect.Reset();
    // Read last so it is cleaned against the range and rounding just loaded. It is assigned
    // directly, so loading raises no event.
    float v = _value;
    UIFields::Read(f, c, "value", v);
    _value = Clean(v);
}

} // namespace Engine
