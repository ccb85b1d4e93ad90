#pragma once
// Makes the physics components known to templates by their type names: "CircleCollider2D",
// "BoxCollider2D", "Rigidbody2D" and "BoxCollider". The boot calls this once.
namespace Engine {

void RegisterPhysicsComponents();

} // namespace Engine
