#include "GameMain/Scripts/UI/LeadForm.h"

#include "Engine/Core/Time.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Framework/UI/UIComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include <cmath>

namespace RunTime {

// Notes where a press on the click area was, from the pointer event itself, so a mouse and a
// touch give the same.
class LeadForm::ClickRecorder : public Engine::Behaviour, public Engine::IPointerDownHandler {
public:
    void OnPointerDown(Engine::PointerEventData& e) override { s_lastClickPosition = e.position; }
    bool WantsUpdate() const override { return false; }
};

void LeadForm::OnInit(const Framework::UserData& userData) {
    GUIForm::OnInit(userData);
    if (auto* t = FindChild(transform(), "OnclickBtn")) {
        OnclickBtn = t->gameObject()->GetComponent<Engine::Button>();
        t->gameObject()->AddComponent<ClickRecorder>();
    }
    FingerImg = FindChild(transform(), "FingerImg");
    if (auto* t = FindChild(transform(), "ShowText"))
        ShowText = t->gameObject()->GetComponent<Engine::Text>();
}

void LeadForm::OnOpen(const Framework::UserData& userData) {
    GUIForm::OnOpen(userData);
    auto* data = userData.Get<LeadData>();
    leadData.reset();
    if (data) leadData = *data;
    LeadData d = leadData.value_or(LeadData{});
    if (OnclickBtn)
        if (auto* r = Engine::RectTransform::Of(OnclickBtn->gameObject())) r->SetSizeDelta(d.maskRect);
    if (ShowText) {
        if (auto* r = Engine::RectTransform::Of(ShowText->gameObject())) r->SetSizeDelta(d.textRect);
        ShowText->SetText(d.textContent);
    }
    _onClickCallBack = d.callBack;
    if (OnclickBtn) {
        OnclickBtn->onClick.RemoveAllListeners();
        OnclickBtn->onClick.AddListener([this] { OnClickArea(); });
    }
    StartCoroutine(Placing());
}

void LeadForm::OnClickArea() {
    auto callBack = _onClickCallBack;
    if (callBack) callBack();
    if (auto* ui = GameEntry::UI(); ui && Available()) ui->CloseUIForm(this);
}

void LeadForm::OnClose(bool isShutdown, const Framework::UserData& userData) {
    _onClickCallBack = nullptr;
    GUIForm::OnClose(isShutdown, userData);
}

Engine::Routine LeadForm::Placing() {
    // A frame later, so a pointed-at element has been laid out.
    co_await Engine::NextFrame();
    if (!leadData || !OnclickBtn) co_return;
    auto* mask = Engine::RectTransform::Of(OnclickBtn->gameObject());
    auto* finger = FingerImg ? Engine::RectTransform::Of(FingerImg->gameObject()) : nullptr;
    if (!mask) co_return;
    if (Engine::Transform* target = leadData->objTest.Get()) {
        if (auto* targetRect = Engine::RectTransform::Of(target->gameObject()))
            mask->SetPivot(targetRect->pivot());
        mask->transform()->SetPosition(target->position());
        Engine::Vector2 at = mask->anchoredPosition();
        if (finger) finger->SetAnchoredPosition(Engine::Vector2(at.x + FingerOffsetX, at.y + FingerOffsetY));
    } else {
        mask->SetAnchoredPosition(Engine::Vector2(leadData->maskPos.x, leadData->maskPos.y));
        if (finger)
            finger->SetAnchoredPosition(Engine::Vector2(leadData->fingerPos.x, leadData->fingerPos.y));
    }
}

void LeadForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    GUIForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!FingerImg) return;
    float s = 0.5f + 0.04f * std::cos(5.0f * Engine::Time::unscaledTime());
    FingerImg->SetLocalScale(Engine::Vector3(s, s, s));
}

} // namespace RunTime
