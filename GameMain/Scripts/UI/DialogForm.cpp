/*
 * Finds the dialog's texts, layouts and buttons once at init, then fills them from DialogParams at
 * each opening. A click goes through its handler to Choose, which runs the stored action and asks
 * the UI component to close the form. Closing resumes the game if this dialog paused it, and
 * clears the texts and actions for the next opening.
 */
#include "GameMain/Scripts/UI/DialogForm.h"

#include "Engine/Core/Debug.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Text.h"
#include "Framework/Base/BaseComponent.h"
#include "Framework/Localization/LocalizationComponent.h"
#include "Framework/UI/UIComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/UI/RunTime/CusButton.h"
#include "GameMain/Scripts/UI/UIExtension.h"

namespace RunTime {

namespace {

// Collects from every button of that name, inactive ones included, since the layouts not in use
// are hidden. The references are weak, so SetCaptions can skip a text that is gone.
std::vector<Engine::WeakRef<Engine::Text>> TextsUnder(Engine::Transform* root, const char* buttonName) {
    std::vector<Engine::WeakRef<Engine::Text>> out;
    for (Engine::Transform* button : GUIForm::FindChildren(root, buttonName))
        for (Engine::Text* t : button->gameObject()->GetComponentsInChildren<Engine::Text>(true))
            out.emplace_back(t);
    return out;
}

// The caption of the key in the current language; the English word while no dictionary has it,
// so a button never shows a bare key.
std::string Localised(const char* key, const char* english) {
    auto* loc = GameEntry::Localization();
    return loc && loc->HasRawString(key) ? loc->GetString(key) : std::string(english);
}

} // namespace

void DialogForm::OnInit(const Framework::UserData& userData) {
    GUIForm::OnInit(userData);
    Engine::Transform* root = transform();
    if (auto* t = FindChild(root, "Title")) m_TitleText = t->gameObject()->GetComponent<Engine::Text>();
    if (auto* t = FindChild(root, "Message")) m_MessageText = t->gameObject()->GetComponent<Engine::Text>();
    for (const char* name : {"Mode1", "Mode2", "Mode3"}) {
        Engine::Transform* t = FindChild(root, name);
        // A missing layout still gets an entry, because OnOpen takes the mode from the position:
        // index 0 is mode 1.
        m_ModeObjects.emplace_back(t ? t->gameObject() : nullptr);
    }
    m_ConfirmTexts = TextsUnder(root, "ConfirmButton");
    m_CancelTexts = TextsUnder(root, "CancelButton");
    m_OtherTexts = TextsUnder(root, "OtherButton");
    // Listeners are added at init rather than at opening, so reopening the form does not make one
    // click run twice. Each listener copies the handler, as hook's parameters are gone by the time
    // of the click.
    auto hook = [&](const char* name, void (DialogForm::*handler)()) {
        for (Engine::Transform* t : FindChildren(root, name))
            if (auto* b = t->gameObject()->GetComponent<CusButton>())
                b->onClick.AddListener([this, handler](Framework::UserData) { (this->*handler)(); });
    };
    hook("ConfirmButton", &DialogForm::OnConfirmButtonClick);
    hook("CancelButton", &DialogForm::OnCancelButtonClick);
    hook("OtherButton", &DialogForm::OnOtherButtonClick);
}

void DialogForm::OnOpen(const Framework::UserData& userData) {
    GUIForm::OnOpen(userData);
    // The form object can be opened again, so the lock left by the last choice must be lifted.
    _closing = false;
    const DialogParams* params = userData.Get<DialogParams>();
    if (!params) {
        Engine::Debug::LogError("DialogForm: opened without DialogParams; closing it");
        if (auto* ui = GameEntry::UI()) ui->CloseUIForm(this);
        return;
    }
    if (auto* bg = transform()->Find("BackGround")) bg->SetLocalScale(Engine::Vector3::one());
    m_DialogMode = params->Mode;
    // Mode 2 activates index 1 (1 + 1 == 2) and hides the others; a mode outside 1 to 3 hides all
    // the layouts.
    for (std::size_t i = 0; i < m_ModeObjects.size(); ++i)
        if (auto* go = m_ModeObjects[i].Get()) go->SetActive(static_cast<int>(i) + 1 == m_DialogMode);
    if (m_TitleText) m_TitleText->SetText(params->Title);
    if (m_MessageText) m_MessageText->SetText(params->Message);
    // Remembered so that OnClose resumes only a game that this dialog paused.
    m_PauseGame = params->PauseGame;
    if (m_PauseGame)
        if (auto* base = GameEntry::Base()) base->PauseGame();
    m_UserData = Framework::UserData(params->UserData);
    SetCaptions(m_ConfirmTexts, params->ConfirmText, "Dialog.ConfirmButton", "OK");
    SetCaptions(m_CancelTexts, params->CancelText, "Dialog.CancelButton", "Cancel");
    SetCaptions(m_OtherTexts, params->OtherText, "Dialog.OtherButton", "Other");
    m_OnClickConfirm = params->OnClickConfirm;
    m_OnClickCancel = params->OnClickCancel;
    m_OnClickOther = params->OnClickOther;
}

void DialogForm::OnClose(bool isShutdown, const Framework::UserData& userData) {
    // Must come before Reset, which clears m_PauseGame; the other way round the game would stay
    // paused.
    if (m_PauseGame)
        if (auto* base = GameEntry::Base()) base->ResumeGame();
    Reset();
    GUIForm::OnClose(isShutdown, userData);
}

// Dropping the actions also releases whatever their captures hold. Empty captions bring back the
// default words.
void DialogForm::Reset() {
    m_DialogMode = 1;
    if (m_TitleText) m_TitleText->SetText("");
    if (m_MessageText) m_MessageText->SetText("");
    m_PauseGame = false;
    m_UserData = {};
    m_OnClickConfirm = nullptr;
    m_OnClickCancel = nullptr;
    m_OnClickOther = nullptr;
    SetCaptions(m_ConfirmTexts, "", "Dialog.ConfirmButton", "OK");
    SetCaptions(m_CancelTexts, "", "Dialog.CancelButton", "Cancel");
    SetCaptions(m_OtherTexts, "", "Dialog.OtherButton", "Other");
}

void DialogForm::SetCaptions(const std::vector<Engine::WeakRef<Engine::Text>>& texts,
                             const std::string& caption, const char* defaultKey, const char* english) {
    std::string shown = caption.empty() ? Localised(defaultKey, english) : caption;
    for (auto& t : texts)
        if (t) t->SetText(shown);
}

void DialogForm::Choose(const std::function<void(const Framework::UserData&)>& action) {
    // One choice per opening: a second tap before the close lands is ignored.
    if (_closing || !Available()) return;
    // Set before the action runs, so a click arriving during the action is refused too.
    _closing = true;
    // The action and its data are copied because action refers to a member: if it closes the
    // dialog, Reset clears both while it is still running.
    auto run = action;
    Framework::UserData data = m_UserData;
    if (run) run(data);
    // Checked again because the action may already have closed the form.
    if (auto* ui = GameEntry::UI(); ui && Available()) ui->CloseUIForm(this);
}

void DialogForm::OnConfirmButtonClick() {
    Choose(m_OnClickConfirm);
}
void DialogForm::OnCancelButtonClick() {
    Choose(m_OnClickCancel);
}
void DialogForm::OnOtherButtonClick() {
    Choose(m_OnClickOther);
}

} // namespace RunTime
