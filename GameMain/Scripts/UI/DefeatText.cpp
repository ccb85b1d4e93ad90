/*
 * Activates child 0 for the white look and child 1 for the other; a missing child is skipped.
 */
#include "GameMain/Scripts/UI/DefeatText.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"

namespace RunTime {

void DefeatText::ShowLook(bool white) {
    if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(white);
    if (transform()->childCount() > 1) transform()->GetChild(1)->gameObject()->SetActive(!white);
}

} // namespace RunTime
