/*
 * Deactivates the object's first child on start; a childless object is left alone.
 */
#include "Scripts/Common/HideBornMesh.h"

#include "Engine/Scene/GameObject.h"

void HideBornMesh::Start() {
    if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(false);
}
