/*
 * Adds a one-time pointer to the shared play state. OnEnter finds the target and prepares the lead
 * in _nleadData, or sets _finishLead when there is nothing to show. The player's entry then opens
 * the HUD, stops game time and shows the lead; its click goes through ThroughClick to RecoverGame,
 * which restores the speed and marks the lead as finished.
 */
#include "GameMain/Scripts/FsmState/GameMode/PropsLeadState.h"

#include "Engine/Core/Debug.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/EventSystem.h"
#include "Framework/Base/BaseComponent.h"
#include "Framework/Base/TypeRegistry.h"
#include "Framework/Entity/EntityComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/GameStartDoor.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/GameMode/FlowForms.h"
#include "GameMain/Scripts/GameMode/GameModeBase.h"
#include "GameMain/Scripts/GameMode/PropsLeadMode.h"
#include "GameMain/Scripts/UI/LeadForm.h"
#include <typeindex>

namespace RunTime {

// The centre (0.5, 0.5) maps to (0, 0), and (0.75, 0.25) maps to (180, -360).
Engine::Vector3 PropsLeadState::ViewportToCanvas(const Engine::Vector3& v) {
    return {v.x * 720.0f - 360.0f, v.y * 1440.0f - 720.0f, 0.0f};
}

void PropsLeadState::PlaceLead(LeadForm::LeadData& lead, const Engine::Vector3& p) {
    lead.maskPos = {p.x, p.y, 0};
    lead.fingerPos = {p.x, p.y - lead.maskRect.y * 0.25f, 0};
    // A quarter of the mask's width plus half the text's. With a mask 100 wide, text 300 wide and
    // p.x = 200, d is 25 + 150 = 175 and the text is centred at x = 25.
    float d = lead.maskRect.x * 0.25f + lead.textRect.x * 0.5f;
    lead.textPos = {p.x + (p.x > 0 ? -d : d), p.y, 0};
}

int PropsLeadState::Nearest(const std::vector<Engine::Vector3>& positions, const Engine::Vector3& door) {
    int best = -1;
    float bestDistance = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        float d = Engine::Vector3::Distance(positions[i], door);
        // The test for best < 0 lets the first position in, whatever its distance.
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

void PropsLeadState::OnEnter(GameModeFsm& fsm) {
    PlayGameState::OnEnter(fsm);
    _finishLead = false;
    _nleadData.reset();
    const auto* stored = fsm.GetData<Framework::UserData>(PropsLeadMode::LeadDataName);
    const auto* record = stored ? stored->Get<LeadForm::LeadData>() : nullptr;

    std::vector<Engine::Vector3> positions;
    const std::type_index* type =
        record ? Framework::TypeRegistry<Framework::EntityLogic>::TypeOf(record->propsType) : nullptr;
    if (type)
        if (auto* entity = GameEntry::Entity())
            for (auto* logic : entity->GetAllLoadedEntities())
                if (std::type_index(typeid(*logic)) == *type && logic->gameObject()->activeInHierarchy())
                    positions.push_back(logic->transform()->position());
    auto* door = GameData::transientData().Door.Get();
    int nearest = door ? Nearest(positions, door->transform()->position()) : -1;
    auto* camera = Engine::Camera::main();
    if (record && nearest >= 0 && camera) {
        // A copy, so placing the lead does not alter the record stored in the machine.
        LeadForm::LeadData lead = *record;
        Engine::Vector3 p =
            ViewportToCanvas(camera->WorldToViewportPoint(positions[static_cast<std::size_t>(nearest)]));
        PlaceLead(lead, p);
        lead.callBack = WhileActive([this] { ThroughClick(); });
        _nleadData = std::move(lead);
    } else {
        // Nothing to point at: plain play.
        Engine::Debug::LogWarning("Props lead: the level has no " +
                                  (record ? record->propsType : std::string("lead")) +
                                  "; it is played without the lead");
        _finishLead = true;
    }
    // Comes after the lead is settled, because OnPlayerEnterEvent reads both _finishLead and
    // _nleadData.
    gameModeBase->InstantiatePlayer({});
    OpenShieldTipsIfNeeded();
}

void PropsLeadState::OnPlayerEnterEvent() {
    OpenHud();
    // Also true once the lead has been used, so a later entry only opens the HUD.
    if (_finishLead) return;
    if (auto* base = GameEntry::Base()) base->SetGameSpeed(0);
    // The cast cannot throw here: OnEnter either fills _nleadData or sets _finishLead. If the form
    // does not open, no click would ever restart time, so play resumes at once.
    if (!FlowForms::Open(UIFormId::LeadForm, std::any_cast<LeadForm::LeadData>(_nleadData))) RecoverGame();
}

void PropsLeadState::ThroughClick() {
    // With no finger on the screen, as with a mouse, the form's last click position is used.
    Engine::Vector2 at =
        Engine::Input::touchCount() > 0 ? Engine::Input::GetTouch(0).position : LeadForm::LastClickPosition();
    Engine::PointerEventData data;
    data.position = data.pressPosition = at;
    // Each object under the point gets the press, not just the topmost.
    for (const auto& hit : Engine::EventSystem::RaycastAll(at))
        if (auto* go = hit.gameObject.Get())
            Engine::ExecuteEvents::Execute(go, data, Engine::PointerEventType::Down);
    RecoverGame();
}

void PropsLeadState::RecoverGame() {
    _finishLead = true;
    if (auto* base = GameEntry::Base()) base->SetGameSpeed(1);
    // Needed only when opening the HUD at the player's entry gave no form id.
    if (!_gameFormId) OpenHud();
}

void PropsLeadState::OnLeave(GameModeFsm& fsm, bool isShutdown) {
    _nleadData.reset();
    PlayGameState::OnLeave(fsm, isShutdown);
}

} // namespace RunTime
