#pragma once
// Names the developer tools and the scene behaviours of the earlier game for templates, so a
// scene template can carry them ("RotationTest", "MeshDraw", "ScaleShake", ...). The game itself
// creates none of them.
namespace Test {

class TestBehaviours {
public:
    static void RegisterComponents();
};

} // namespace Test
