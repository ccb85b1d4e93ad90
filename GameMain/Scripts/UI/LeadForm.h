#pragma once
// The guided-lead overlay: a click area with a pulsing finger and a text box. A tap on the click
// area runs the lead's callback and closes the overlay; every press elsewhere is taken by the
// overlay, so nothing beneath it can be pressed during a lead. Positions are canvas units from
// the centre of the screen, or the place of a UI element the lead points at.
//
// The text box goes where the lead asks (textPos), kept on the usable screen (safe area, clear of
// the banner) and off what it must not cover: the click area, the finger and the icon ad, whose
// card the SDK draws above the game's forms. Its size is the lead's textRect; a zero side is
// fitted to the text. Lines the lead breaks itself stay whole (the type shrinks a little, then
// the box widens); a text that must wrap breaks into lines of even length.
#include "Engine/Core/Vector3.h"
#include "Engine/Scene/WeakRef.h"
#include "Engine/UI/EventSystem.h"
#include "GameMain/Scripts/UI/GUIForm.h"
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Button;
class RectTransform;
class Text;
class Transform;
} // namespace Engine

namespace SDK::ZQuarnAds {
class QuarnAdsPanel;
} // namespace SDK::ZQuarnAds

namespace RunTime {

class LeadForm : public GUIForm {
public:
    struct LeadData {
        Engine::Vector3 maskPos;
        Engine::Vector2 maskRect{200, 200};
        Engine::Vector3 fingerPos;
        Engine::Vector3 textPos;
        Engine::Vector2 textRect{560, 120};
        std::string textContent;
        std::function<void()> callBack;
        // Class name of the field object a props lead points at.
        std::string propsType;
        // A UI element to point at instead of maskPos; may be none.
        Engine::WeakRef<Engine::Transform> objTest;
    };

    static constexpr float FingerOffsetX = -15.0f;
    static constexpr float FingerOffsetY = -64.0f;
    // The finger's largest pulse.
    static constexpr float FingerMaxScale = 0.54f;
    // Room kept between the text box and the screen's edges or what it keeps clear of.
    static constexpr float TextMargin = 16.0f;
    // Room between the box's edges and its text.
    static constexpr Engine::Vector2 TextPadding{24.0f, 16.0f};
    // The type shrinks to no less than this share of the template's size to keep lines whole.
    static constexpr float MinFontShare = 0.75f;

    // Centre of a text box of this size: wanted, kept inside area and off every rectangle of
    // keepClear, moved the least distance (sideways off one of them, or up or down past their
    // edges). When no place is free, wanted kept inside area. Any one space, e.g. canvas units.
    static Engine::Vector2 PlaceTextBox(Engine::Vector2 wanted, Engine::Vector2 size,
                                        const Engine::Rect& area, const std::vector<Engine::Rect>& keepClear);

    const std::optional<LeadData>& Data() const { return leadData; }
    // Where the last tap on a lead's click area was, in screen pixels (the tutorial's clicks walk
    // the player there).
    static Engine::Vector2 LastClickPosition() { return s_lastClickPosition; }

protected:
    void OnInit(const Framework::UserData& userData) override;
    void OnOpen(const Framework::UserData& userData) override;
    void OnClose(bool isShutdown, const Framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    class ClickRecorder;
    Engine::Routine Placing();
    void OnClickArea();
    // Sizes the box and the type for the text (at opening).
    void FitText(const LeadData& d);
    // Height of the shown text wrapped at width (canvas units).
    float WrappedHeight(float width);
    // Puts the box in its place (every frame: the icon ad may come or open its claim panel).
    void PlaceText();
    // The usable screen and what the box keeps clear of, in canvas units from the form's centre.
    Engine::Rect UsableArea() const;
    std::vector<Engine::Rect> KeepClear() const;

    Engine::WeakRef<Engine::Button> OnclickBtn;
    Engine::WeakRef<Engine::Transform> FingerImg;
    Engine::WeakRef<Engine::Text> ShowText;
    Engine::WeakRef<Engine::RectTransform> _textBox;
    // The SDK's icon ad, found at opening (it lives for the whole run).
    Engine::WeakRef<SDK::ZQuarnAds::QuarnAdsPanel> _iconAd;
    int _templateFontSize = 36;
    std::function<void()> _onClickCallBack;
    std::optional<LeadData> leadData;
    static inline Engine::Vector2 s_lastClickPosition;
};

} // namespace RunTime
