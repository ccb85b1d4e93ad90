#pragma once
// The guided-lead overlay: a click area with a pulsing finger and a line of text. A tap on the
// click area runs the lead's callback and closes the overlay; every press elsewhere is taken by
// the overlay, so nothing beneath it can be pressed during a lead. Positions are canvas units
// from the centre of the screen, or the place of a UI element the lead points at.
#include "Engine/Core/Vector3.h"
#include "Engine/Scene/WeakRef.h"
#include "Engine/UI/EventSystem.h"
#include "GameMain/Scripts/UI/GUIForm.h"
#include <functional>
#include <optional>
#include <string>

namespace Engine {
class Button;
class Text;
class Transform;
} // namespace Engine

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

    Engine::WeakRef<Engine::Button> OnclickBtn;
    Engine::WeakRef<Engine::Transform> FingerImg;
    Engine::WeakRef<Engine::Text> ShowText;
    std::function<void()> _onClickCallBack;
    std::optional<LeadData> leadData;
    static inline Engine::Vector2 s_lastClickPosition;
};

} // namespace RunTime
