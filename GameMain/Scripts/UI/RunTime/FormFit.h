#pragma once
// Fits part of a form into the band of the screen that its neighbours leave it. Forms keep some
// widgets at the top of the safe area and others at its centre (where the leads point), so on a
// safe area shorter than the design the band between them is short too: the part then shrinks
// about its pivot and moves to the middle of the band. Where it fits as designed, nothing moves.
namespace Engine {
struct Rect;
class RectTransform;
} // namespace Engine

namespace RunTime {

class FormFit {
public:
    // content: what must fit, on the screen, as the node draws it now (the node's own rectangle,
    // or the union of its children's); top and bottom: the band's edges in screen pixels (y up).
    static void Between(Engine::RectTransform& node, const Engine::Rect& content, float top, float bottom);
};

} // namespace RunTime
