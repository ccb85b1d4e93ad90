/*
 * Asks the scene's ad card to take or leave the place marked by a node of the form. Both calls
 * look up the node and the card afresh, so nothing is stored between them, and both do nothing
 * when either is absent.
 */
#include "GameMain/Scripts/UI/RunTime/IconAdSpot.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "GameMain/Scripts/UI/GUIForm.h"
#include "GameMain/Scripts/UI/RunTime/FormNodes.h"
#include "GameSDK/SDK.QuarnAds/QuarnAdsPanel.h"

namespace RunTime {

namespace {
// A form that is not in a scene has no card.
SDK::ZQuarnAds::QuarnAdsPanel* Card(GUIForm& form) {
    Engine::Scene* scene = form.gameObject()->scene();
    return scene ? scene->FindObjectOfType<SDK::ZQuarnAds::QuarnAdsPanel>() : nullptr;
}
} // namespace

void IconAdSpot::Take(GUIForm& form) {
    auto* rect = FormNodes::Find<Engine::RectTransform>(form.transform(), NodeName);
    auto* card = Card(form);
    if (!rect || !card) return;
    card->RequestPlace(rect);
}

void IconAdSpot::Release(GUIForm& form) {
    auto* rect = FormNodes::Find<Engine::RectTransform>(form.transform(), NodeName);
    // Passes the same node that Take asked for, so the panel is told which place is being given
    // up.
    if (auto* card = Card(form); card && rect) card->ReleasePlace(rect);
}

} // namespace RunTime
