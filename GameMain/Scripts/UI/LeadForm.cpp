/*
 * Guides the player to one spot with a click area, a pulsing finger and a text box that keeps
 * clear of both, of ads and of the banner. OnOpen copies the data, sizes the mask, fits the text
 * and places the box; a frame later Placing moves mask and finger to their target, and OnUpdate
 * places the box anew each frame. FitText must precede PlaceText, which uses the box's final size.
 * UsableArea and KeepClear give their rectangles in the form's units from its centre, as
 * PlaceTextBox needs them in one system.
 */
#include "GameMain/Scripts/UI/LeadForm.h"

#include "Engine/Core/Time.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Screen.h"
#include "Engine/UI/Text.h"
#include "Framework/UI/UIComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameSDK/SDK.Core/SDKSettings.h"
#include "GameSDK/SDK.QuarnAds/QuarnAdsPanel.h"
#include "GameSDK/SDK.Runtime/PanelSizeFitter.h"
#include "GameSDK/SDK.Runtime/SDKManager.h"
#include <algorithm>
#include <cmath>

namespace RunTime {

// Notes where a press on the click area was, from the pointer event itself, so a mouse and a
// touch give the same.
class LeadForm::ClickRecorder : public Engine::Behaviour, public Engine::IPointerDownHandler {
public:
    // The position is static, so it is shared between instances and outlives the form.
    void OnPointerDown(Engine::PointerEventData& e) override { s_lastClickPosition = e.position; }
    bool WantsUpdate() const override { return false; }
};

namespace {

// Wide enough that only the text's own line breaks count.
constexpr float kUnbounded = 100000.0f;

Engine::Rect Grown(const Engine::Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// A node's rectangle in its parent's units from the parent's centre (where the overlay's children
// are anchored), at a uniform scale about its pivot.
Engine::Rect Placed(const Engine::RectTransform& rt, float scale = 1.0f) {
    // rect() is measured from the pivot, so scaling its corner scales about the pivot: a centred
    // 100 by 100 node at x 20 and scale 0.5 gives a left edge of 20 - 25 = -5.
    Engine::Rect r = rt.rect();
    Engine::Vector2 at = rt.anchoredPosition();
    return {at.x + r.x * scale, at.y + r.y * scale, r.width * scale, r.height * scale};
}

} // namespace

// Tries the wanted spot, then the four spots beside each blocked rectangle, and takes the free one
// nearest the start. With a 200 by 100 box wanted at (0, 0) and a centred 100 by 100 block, the
// sides lie 150 away and above or below 100, so (0, 100) wins; on a tie the earlier candidate
// stays. When nothing is free the clamped wanted spot is returned, overlap and all.
Engine::Vector2 LeadForm::PlaceTextBox(Engine::Vector2 wanted, Engine::Vector2 size, const Engine::Rect& area,
                                       const std::vector<Engine::Rect>& keepClear) {
    float hw = size.x * 0.5f, hh = size.y * 0.5f;
    auto inside = [&](Engine::Vector2 c) {
        // std::clamp needs its lower bound not above the upper one, so a box larger than the area
        // is centred instead.
        c.x = area.width >= size.x ? std::clamp(c.x, area.xMin() + hw, area.xMax() - hw) : area.center().x;
        c.y = area.height >= size.y ? std::clamp(c.y, area.yMin() + hh, area.yMax() - hh) : area.center().y;
        return c;
    };
    auto free = [&](Engine::Vector2 c) {
        Engine::Rect box(c.x - hw, c.y - hh, size.x, size.y);
        return std::none_of(keepClear.begin(), keepClear.end(),
                            [&](const Engine::Rect& r) { return box.Overlaps(r); });
    };
    Engine::Vector2 start = inside(wanted);
    std::vector<Engine::Vector2> candidates{start};
    for (const Engine::Rect& r : keepClear) {
        // These spots touch the block edge to edge, so Overlaps must not count a shared edge.
        candidates.push_back({r.xMin() - hw, start.y});
        candidates.push_back({r.xMax() + hw, start.y});
        candidates.push_back({start.x, r.yMax() + hh});
        candidates.push_back({start.x, r.yMin() - hh});
    }
    std::optional<Engine::Vector2> best;
    float bestDistance = 0;
    for (Engine::Vector2 c : candidates) {
        // Clamping can push a candidate back onto a block, so the check for a free spot comes
        // after it.
        c = inside(c);
        if (!free(c)) continue;
        float d = Engine::Vector2::Distance(c, start);
        if (!best || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best.value_or(start);
}

void LeadForm::OnInit(const Framework::UserData& userData) {
    GUIForm::OnInit(userData);
    if (auto* t = FindChild(transform(), "OnclickBtn")) {
        OnclickBtn = t->gameObject()->GetComponent<Engine::Button>();
        t->gameObject()->AddComponent<ClickRecorder>();
    }
    FingerImg = FindChild(transform(), "FingerImg");
    if (auto* t = FindChild(transform(), "ShowText"))
        ShowText = t->gameObject()->GetComponent<Engine::Text>();
    if (auto* t = FindChild(transform(), "TextBox")) _textBox = Engine::RectTransform::Of(t->gameObject());
    // Kept because FitText changes the live size; each fitting starts again from the template's.
    if (auto* text = ShowText.Get()) _templateFontSize = text->fontSize();
}

void LeadForm::OnOpen(const Framework::UserData& userData) {
    GUIForm::OnOpen(userData);
    auto* data = userData.Get<LeadData>();
    leadData.reset();
    if (data) leadData = *data;
    LeadData d = leadData.value_or(LeadData{});
    if (OnclickBtn)
        if (auto* r = Engine::RectTransform::Of(OnclickBtn->gameObject())) r->SetSizeDelta(d.maskRect);
    FitText(d);
    if (Engine::Scene* scene = gameObject()->scene())
        _iconAd = scene->FindObjectOfType<SDK::ZQuarnAds::QuarnAdsPanel>();
    _onClickCallBack = d.callBack;
    if (OnclickBtn) {
        // The instance can be opened again, and without this a click would run the handler once
        // per past opening.
        OnclickBtn->onClick.RemoveAllListeners();
        OnclickBtn->onClick.AddListener([this] { OnClickArea(); });
    }
    PlaceText();
    StartCoroutine(Placing());
}

// Measures by really resizing the text, so the caller has to set the final size afterwards, and
// ShowText must exist.
float LeadForm::WrappedHeight(float width) {
    Engine::Text* t = ShowText.Get();
    auto* r = Engine::RectTransform::Of(t->gameObject());
    r->SetSizeDelta({width, r->sizeDelta().y});
    return t->preferredSize().y;
}

void LeadForm::FitText(const LeadData& d) {
    Engine::Text* text = ShowText.Get();
    if (!text) return;
    auto* textRect = Engine::RectTransform::Of(text->gameObject());
    Engine::RectTransform* box = _textBox.Get();
    if (!box || !textRect) {
        if (textRect) textRect->SetSizeDelta(d.textRect);
        text->SetText(d.textContent);
        return;
    }
    text->SetText(d.textContent);
    Engine::Vector2 pad = TextPadding;
    float screenInner = std::max(1.0f, UsableArea().width - 2 * pad.x);
    float inner = d.textRect.x > 0 ? std::clamp(d.textRect.x - 2 * pad.x, 1.0f, screenInner) : screenInner;
    // Measured as drawn (the line breaker's own widths), so what fits here fits on screen.
    auto wholeLinesAt = [&](float width) { return WrappedHeight(width) <= WrappedHeight(kUnbounded); };
    // Lines stay whole: a little smaller type first; when that is not enough, the type's own size
    // in a wider box, as far as the screen allows; past that the text wraps.
    int minSize = std::max(1, static_cast<int>(std::lround(_templateFontSize * MinFontShare)));
    int fontSize = _templateFontSize;
    text->SetFontSize(fontSize);
    while (!wholeLinesAt(inner) && fontSize > minSize)
        text->SetFontSize(--fontSize);
    if (!wholeLinesAt(inner)) {
        text->SetFontSize(_templateFontSize);
        inner = screenInner;
    }
    // The narrowest width that needs no more lines than the full width: the box hugs the text,
    // and a text that wraps comes out in lines of even length.
    float most = WrappedHeight(inner), lo = 0, width = inner;
    // width is a value known to fit and lo one taken as too narrow; halving the gap ends within 1
    // unit. From an inner width of 600 that takes ten steps.
    while (width - lo > 1) {
        float mid = (lo + width) * 0.5f;
        (WrappedHeight(mid) <= most ? width : lo) = mid;
    }
    // The last trial may have been one that was too narrow, so the chosen width is measured again.
    float height = WrappedHeight(width);
    textRect->SetSizeDelta({width, height});
    textRect->SetAnchoredPosition({0, 0});
    box->SetSizeDelta(
        {std::max(d.textRect.x, width + 2 * pad.x), std::max(d.textRect.y, height + 2 * pad.y)});
}

Engine::Rect LeadForm::UsableArea() const {
    Engine::RectTransform* self = _self.Get();
    if (!self) return {};
    Engine::Rect local = self->rect();
    local = {-local.width * 0.5f, -local.height * 0.5f, local.width, local.height};
    // Clear of the banner, which the device draws over the app at its screen edge.
    Engine::Rect onScreen = self->screenRect();
    float scale = local.width > 0 ? onScreen.width / local.width : 1.0f;
    if (const auto* banner = SDK::Runtime::SDKManager::OnLoadBannerView(); banner && scale > 0) {
        Engine::Vector2 add, sub;
        const auto* settings = SDK::Core::SDKSettings::Instance();
        auto position = settings ? settings->BannerViewPosition() : SDK::Core::AdPosition::Bottom;
        float screenHeight = static_cast<float>(Engine::Screen::height());
        SDK::Runtime::PanelSizeFitter::BannerInsets(banner->Value(), screenHeight, position, add, sub);
        // Insets are pixels from the screen's edges and turn into units from the form's centre:
        // with a centre at 1000, scale 2 and add.y 200, the lower limit is (200 - 1000) / 2 =
        // -400.
        float bannerTop = (add.y - onScreen.center().y) / scale;
        float bannerBottom = (screenHeight - sub.y - onScreen.center().y) / scale;
        float y0 = std::max(local.yMin(), bannerTop), y1 = std::min(local.yMax(), bannerBottom);
        local = {local.x, y0, local.width, std::max(0.0f, y1 - y0)};
    }
    return Grown(local, -TextMargin);
}

std::vector<Engine::Rect> LeadForm::KeepClear() const {
    std::vector<Engine::Rect> out;
    if (OnclickBtn)
        if (auto* mask = Engine::RectTransform::Of(OnclickBtn->gameObject())) out.push_back(Placed(*mask));
    // The finger is taken at a fixed scale, not the live one, so its pulse does not make the text
    // box shift.
    if (FingerImg)
        if (auto* finger = Engine::RectTransform::Of(FingerImg->gameObject()))
            out.push_back(Placed(*finger, FingerMaxScale));
    Engine::RectTransform* self = _self.Get();
    if (self)
        if (auto* ad = _iconAd.Get()) {
            Engine::Rect onScreen = self->screenRect();
            float scale = self->rect().width > 0 ? onScreen.width / self->rect().width : 1.0f;
            Engine::Vector2 c = onScreen.center();
            // Screen pixels become form units here: with the centre at x 540 and scale 1.5, an ad
            // edge at 900 lands on 240.
            for (const Engine::Rect& r : ad->ShownScreenRects())
                out.push_back({(r.x - c.x) / scale, (r.y - c.y) / scale, r.width / scale, r.height / scale});
        }
    for (Engine::Rect& r : out)
        r = Grown(r, TextMargin);
    return out;
}

void LeadForm::PlaceText() {
    Engine::RectTransform* box = _textBox.Get();
    if (!box) return;
    Engine::Vector2 wanted =
        leadData ? Engine::Vector2(leadData->textPos.x, leadData->textPos.y) : Engine::Vector2();
    box->SetAnchoredPosition(PlaceTextBox(wanted, box->rect().size(), UsableArea(), KeepClear()));
}

void LeadForm::OnClickArea() {
    // A copy, since the callback may close the form and OnClose clears the member while it runs;
    // Available() is asked afterwards for the same reason.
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
    // A target that still exists wins over the stored positions. SetPosition places the pivot, so
    // the target's pivot is copied first to make the two rectangles line up.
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
    PlaceText();
}

void LeadForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    GUIForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (FingerImg) {
        // Swings between 0.46 and 0.54 about every 1.26 s, on unscaled time so it goes on while
        // the game is paused.
        float s = 0.5f + 0.04f * std::cos(5.0f * Engine::Time::unscaledTime());
        FingerImg->SetLocalScale(Engine::Vector3(s, s, s));
    }
    // Repeated because the banner and ad rectangles can change while the form is open.
    PlaceText();
}

} // namespace RunTime
