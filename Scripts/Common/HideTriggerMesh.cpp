/*
 * Disables the object's renderer on start and does nothing without one.
 */
#include "Scripts/Common/HideTriggerMesh.h"

#include "Engine/Render/Renderer.h"
#include "Engine/Scene/GameObject.h"

void HideTriggerMesh::Start() {
    if (auto* r = GetComponent<Engine::Renderer>()) r->SetEnabled(false);
}
