#pragma once
// A value between minValue and maxValue shown by a fill rectangle (and an optional handle), set
// by code or by pressing and dragging along it. The fill's anchors follow the value; a filled
// Image as the fill shows the value through its fillAmount instead.
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIEvent.h"
#include <string>

namespace Engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UIEvent<float> onValueChanged;

    float value() const { return _value; }
    // Clamps to the range (rounds when wholeNumbers); calls onValueChanged when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    float minValue() const { return _minValue; }
    float maxValue() const { return _maxValue; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool on);
    Direction direction() const { return _direction; }
    void SetDirection(Direction d) { _direction = d; }

    RectTransform* fillRect() const;
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const;
    void SetHandleRect(RectTransform* r);

    void RefreshVisuals() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

    // Template fields: minValue, maxValue, wholeNumbers, value, direction ("LeftToRight"...),
    // fillRect and handleRect (paths below the slider, e.g. "Fill Area/Fill"), and the
    // selectable's.
    void Deserialize(const nlohmann::json& fields) override;

private:
    float Clean(float v) const;
    void Set(float v, bool notify);
    void FromPointer(Vector2 screen);
    RectTransform* Resolve(WeakRef<RectTransform>& ref, const std::string& path) const;

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    Direction _direction = Direction::LeftToRight;
    mutable WeakRef<RectTransform> _fillRect;
    mutable WeakRef<RectTransform> _handleRect;
    std::string _fillPath, _handlePath;
};

} // namespace Engine
