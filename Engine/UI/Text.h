#pragma once
// A UI text: a UTF-8 string drawn in the node's rectangle at a font size in UI units, with a
// colour, an alignment (one of nine anchors) and wrapping at the rectangle's width. The text is
// rendered once per string and size and tinted when drawn, so fades cost no re-rendering.
#include "Engine/Core/TextAnchor.h"
#include "Engine/UI/Graphic.h"
#include <string>

namespace Engine {

class Text : public Graphic {
public:
    const std::string& text() const { return _text; }
    void SetText(std::string t) { _text = std::move(t); }
    int fontSize() const { return _fontSize; }
    void SetFontSize(int s) { _fontSize = s > 0 ? s : 1; }
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    bool wrap() const { return _wrap; }
    void SetWrap(bool on) { _wrap = on; }
    bool bold() const { return _bold; }
    void SetBold(bool on) { _bold = on; }

    // Size the text takes in UI units (wrapped at the rectangle's width when wrapping).
    Vector2 preferredSize() const;

    void Draw(const UIDrawContext& ctx) override;
    // Template fields: text, fontSize, alignment ("MiddleCenter"...), wrap, bold, and the
    // graphic's (color, raycastTarget).
    void Deserialize(const nlohmann::json& fields) override;

private:
    std::string _text;
    int _fontSize = 28;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrap = true;
    bool _bold = false;
};

} // namespace Engine
