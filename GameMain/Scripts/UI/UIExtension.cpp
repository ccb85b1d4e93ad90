/*
 * Turns a form id into its table row and then into an asset name, and uses that name to open, find
 * or test forms through the UI component passed in. The enum overloads only cast and forward to
 * the int ones. Lookups share FormRow and FindForm, and the two animations share StepTo. The one
 * thing kept between calls is the native dialog query, which OpenDialog consults each time.
 */
#include "GameMain/Scripts/UI/UIExtension.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/WeakRef.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Slider.h"
#include "Framework/DataTable/DataTableComponent.h"
#include "Framework/Procedure/ProcedureComponent.h"
#include "Framework/UI/UIComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Procedure/ProcedureBase.h"
#include "GameMain/Scripts/UI/DialogParams.h"
#include "GameMain/Scripts/UI/GUIForm.h"
#include "GameMain/Scripts/Utility/AssetUtility.h"

namespace RunTime {

namespace {

// Null stands for no data table component, no UIForm table or no such row alike, so callers need a
// single test.
const DRUIForm* FormRow(int uiFormId) {
    auto* tables = GameEntry::DataTable();
    auto* table = tables ? tables->GetDataTable<DRUIForm>() : nullptr;
    return table ? table->GetDataRow(uiFormId) : nullptr;
}

// Forms are matched by asset, so two ids whose rows share an AssetName find the same form. The
// row's own UIGroupName is not consulted: naming a group the form is not in gives null.
Framework::UIFormLogic* FindForm(Framework::UIComponent& ui, int uiFormId, const std::string& group) {
    const DRUIForm* row = FormRow(uiFormId);
    if (!row) return nullptr;
    std::string asset = AssetUtility::GetUIFormAsset(row->AssetName);
    if (group.empty()) return ui.GetUIForm(asset);
    Framework::UIGroup* g = ui.GetUIGroup(group);
    return g ? g->GetUIForm(asset) : nullptr;
}

// One step a frame from the current value to the target; the value is read back at the start so
// a fade can take over from another one mid-way.
template <class Get, class Set> Engine::Routine StepTo(Get get, Set set, float target, float duration) {
    float start = get();
    float clock = 0;
    // A duration of 0 or less skips the loop and with it the division. The clock grows after the
    // wait, so the first step sets the start value again, and the set after the loop lands exactly
    // on the target. From 1 to 0 over 0.5 s with frames of 0.125 s it sets 1, 0.75, 0.5, 0.25,
    // then 0.
    while (clock < duration) {
        set(start + (target - start) * Engine::Mathf::Clamp01(clock / duration));
        co_await Engine::WaitForEndOfFrame();
        clock += Engine::Time::unscaledDeltaTime();
    }
    set(target);
}

} // namespace

std::optional<int> UIExtension::OpenUIForm(Framework::UIComponent& ui, UIFormId uiFormId,
                                           Framework::UserData userData) {
    return OpenUIForm(ui, static_cast<int>(uiFormId), std::move(userData));
}

std::optional<int> UIExtension::OpenUIForm(Framework::UIComponent& ui, int uiFormId,
                                           Framework::UserData userData) {
    const DRUIForm* row = FormRow(uiFormId);
    if (!row) return std::nullopt;
    std::string asset = AssetUtility::GetUIFormAsset(row->AssetName);
    // If only open forms were tested, a second request made during the load could get through.
    if (!row->AllowMultiInstance && (ui.IsLoadingUIForm(asset) || ui.HasUIForm(asset))) return std::nullopt;
    return ui.OpenUIForm(asset, row->UIGroupName, UIFormPriority, row->PauseCoveredUIForm,
                         std::move(userData));
}

bool UIExtension::HasUIForm(Framework::UIComponent& ui, UIFormId uiFormId, const std::string& uiGroupName) {
    return HasUIForm(ui, static_cast<int>(uiFormId), uiGroupName);
}

bool UIExtension::HasUIForm(Framework::UIComponent& ui, int uiFormId, const std::string& uiGroupName) {
    return FindForm(ui, uiFormId, uiGroupName) != nullptr;
}

GUIForm* UIExtension::GetUIForm(Framework::UIComponent& ui, UIFormId uiFormId,
                                const std::string& uiGroupName) {
    return GetUIForm(ui, static_cast<int>(uiFormId), uiGroupName);
}

GUIForm* UIExtension::GetUIForm(Framework::UIComponent& ui, int uiFormId, const std::string& uiGroupName) {
    // The cast gives null for an open form whose logic is not a GUIForm, so HasUIForm can be true
    // where this returns null.
    return dynamic_cast<GUIForm*>(FindForm(ui, uiFormId, uiGroupName));
}

void UIExtension::CloseUIForm(Framework::UIComponent& ui, GUIForm* uiForm) {
    // The serial id is read from the form itself, so a non-null pointer must still refer to a live
    // object, even if its form has closed.
    if (uiForm && ui.HasUIForm(uiForm->SerialId())) ui.CloseUIForm(uiForm);
}

void UIExtension::CloseUIGroup(Framework::UIComponent& ui, const std::string& uiGroupName) {
    Framework::UIGroup* group = ui.GetUIGroup(uiGroupName);
    if (!group) return;
    // Closing one form may close others (a form closing its dialog), so each is checked again.
    std::vector<int> ids;
    // Serial ids are collected before the first close, because an id can still be asked about once
    // its form is gone.
    for (auto* form : group->GetAllUIForms())
        ids.push_back(form->SerialId());
    for (int id : ids)
        if (ui.HasUIForm(id)) ui.CloseUIForm(id);
}

void UIExtension::OpenDialog(Framework::UIComponent& ui, const DialogParams& dialogParams) {
    auto* procedures = GameEntry::Procedure();
    auto* current = procedures ? dynamic_cast<ProcedureBase*>(procedures->CurrentProcedure()) : nullptr;
    // The default is false when there is no current procedure or it is not a ProcedureBase. A
    // query that is set overrides the procedure either way, also when it answers false.
    bool native = current ? current->UseNativeDialog() : false;
    if (s_useNativeDialog) native = s_useNativeDialog();
    if (native) {
        OpenNativeDialog(dialogParams);
        return;
    }
    OpenUIForm(ui, UIFormId::DialogForm, dialogParams);
}

void UIExtension::OpenNativeDialog(const DialogParams& dialogParams) {
    // Calling an empty std::function would throw, hence the test.
    if (dialogParams.OnClickConfirm) dialogParams.OnClickConfirm(Framework::UserData(dialogParams.UserData));
}

void UIExtension::SetNativeDialogQuery(std::function<bool()> query) {
    s_useNativeDialog = std::move(query);
}

Engine::Routine UIExtension::FadeToAlpha(Engine::CanvasGroup* canvasGroup, float alpha, float duration) {
    // The fade spans frames, so the group may be destroyed meanwhile. Reads then give 0, writes do
    // nothing, and the routine just runs out its time.
    Engine::WeakRef<Engine::CanvasGroup> group(canvasGroup);
    return StepTo([group] { return group ? group->alpha() : 0.0f; },
                  [group](float a) {
                      if (group) group->SetAlpha(a);
                  },
                  alpha, duration);
}

Engine::Routine UIExtension::SmoothValue(Engine::Slider* slider, float value, float duration) {
    Engine::WeakRef<Engine::Slider> s(slider);
    // Only the time fraction is clamped to 0..1, not the value, so the target is in the slider's
    // own units.
    return StepTo([s] { return s ? s->value() : 0.0f; },
                  [s](float v) {
                      if (s) s->SetValue(v);
                  },
                  value, duration);
}

} // namespace RunTime
