#pragma once
// Which point of a text box sits on its position: shared by world text (TextMesh) and UI text
// (Text), so a view that shows both names one anchor type. The names are the ones content files use.
namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Content names of the anchors, indexed by the enum's value.
inline constexpr const char* TextAnchorNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                  "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                  "LowerLeft",  "LowerCenter",  "LowerRight"};

} // namespace Engine
