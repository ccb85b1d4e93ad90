/*
 * Ties component classes to string names in ComponentRegistry, with the same pairs as
 * Physics2D::RegisterComponents, so a change to one list concerns the other.
 */
#include "Engine/Physics/PhysicsComponents.h"

#include "Engine/Assets/Template.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody2D.h"

namespace Engine {

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
    ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
}

} // namespace Engine
