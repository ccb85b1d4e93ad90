/*
 * Turns the flow's requests into UI component calls or, for the cover, into an event, so that
 * states need only a form id and the serial id they got back. Without a UI component, opening
 * yields no id and closing only forgets it.
 */
#include "GameMain/Scripts/GameMode/FlowForms.h"

#include "Framework/Event/EventComponent.h"
#include "Framework/UI/UIComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/UI/DialogParams.h"
#include "GameMain/Scripts/UI/UIExtension.h"

namespace RunTime {

std::optional<int> FlowForms::Open(UIFormId formId, Framework::UserData userData) {
    auto* ui = GameEntry::UI();
    return ui ? UIExtension::OpenUIForm(*ui, formId, std::move(userData)) : std::nullopt;
}

// The stored id can outlive its form, so it is checked before closing. The id is reset in any
// case, which makes a second call harmless.
void FlowForms::Close(std::optional<int>& serialId) {
    auto* ui = GameEntry::UI();
    if (serialId && ui && (ui->HasUIForm(*serialId) || ui->IsLoadingUIForm(*serialId)))
        ui->CloseUIForm(*serialId);
    serialId.reset();
}

void FlowForms::CloseGroup(const std::string& groupName) {
    if (auto* ui = GameEntry::UI()) UIExtension::CloseUIGroup(*ui, groupName);
}

// The callback travels inside the queued event, so it doesn't run within this call.
void FlowForms::LiftCover(std::function<void()> callBack) {
    if (auto* events = GameEntry::Event())
        events->Fire(nullptr, GameSceneLoadFinishEventArgs::Create(std::move(callBack)));
}

void FlowForms::ShowMessage(const std::string& title, const std::string& message) {
    auto* ui = GameEntry::UI();
    if (!ui) return;
    DialogParams params;
    params.Mode = 1;
    params.Title = title;
    params.Message = message;
    UIExtension::OpenDialog(*ui, params);
}

void FlowForms::ClearAllEnemy(std::function<void()> callBack) {
    if (callBack) callBack();
}

void FlowForms::Defeat(std::function<void()> callBack) {
    if (callBack) callBack();
}

} // namespace RunTime
