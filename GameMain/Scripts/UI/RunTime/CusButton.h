#pragma once
// The game's button, on a UI image: a press effect (scale, sprite or colour), an idle pulse, an
// occasional attention animation, sounds for press, release, click and refused click, and a look
// for each of its states. A click always reaches the onClick listeners, also in NoInteraction
// (after the refused-click sound): handlers that must ignore a disabled button test its State,
// and some forms use that click to explain why it is disabled.
#include "Engine/Core/Color.h"
#include "Engine/Core/Vector3.h"
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/WeakRef.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/UIEvent.h"
#include "Framework/Base/UserData.h"
#include <memory>

namespace Engine {
class Animator;
class Image;
class Sprite;
} // namespace Engine

namespace RunTime {

using SpriteRef = std::shared_ptr<Engine::Sprite>;

enum class BtnState { Interactive = 0, Clicking = 1, NoInteraction = 2 };
enum class BtnEffectType { None = 0, Scale = 1, Change = 2, Fade = 3 };
enum class BtnAnimationType { None = 0, Scale = 1 };
enum class BtnStateDataType { None = 0, Image = 1, Scale = 2, Fade = 3 };

class CusButton : public Engine::Behaviour,
                  public Engine::IPointerDownHandler,
                  public Engine::IPointerUpHandler,
                  public Engine::IPointerClickHandler {
public:
    // The looks and effects set in the templates (records of this button, named as the
    // editor names them).
    struct BtnStateImageData {
        SpriteRef NoInteraction, Interactive;
    };
    struct BtnStateScaleData {
        Engine::Vector3 NoInteraction = Engine::Vector3::one(), Interactive = Engine::Vector3::one();
    };
    struct BtnStateFadeData {
        Engine::Color NoInteraction = Engine::Color::white(), Interactive = Engine::Color::white();
    };
    struct ScaleEffectData {
        Engine::Vector3 pointerUpValue = Engine::Vector3::one(), pointerDownValue = Engine::Vector3::one();
    };
    struct FadeEffectData {
        Engine::Color pointerUpValue = Engine::Color::white(), pointerDownValue = Engine::Color::white();
    };
    struct ChangeEffectData {
        SpriteRef pointerUpValue, pointerDownValue;
    };
    struct ScaleAnimationData {
        Engine::Vector3 initValue = Engine::Vector3::one();
        float range = 0;
        float speed = 0;
    };

    Engine::UIEvent<Framework::UserData> onClick;

    // The user data given to the listeners: the one set, or the button itself.
    Framework::UserData UserData() const;
    void SetUserData(Framework::UserData data) { userData = std::move(data); }
    BtnState State() const { return btnState; }
    // Only Interactive and NoInteraction are accepted; the state look follows.
    void SetState(BtnState state);
    bool Interaction() const { return _interaction; }
    void SetInteraction(bool on) { _interaction = on; }
    // Sets the image's sprite; none leaves it.
    void ChangeSpirte(const SpriteRef& sprite);
    void UpdateStateEffect();
    // End of the attention animation: disarms it for 3 to 5 s.
    void FinishAnimatorCall();
    // -1 plays nothing.
    static void PlaySound(int audioId);

    BtnEffectType btnEffectType = BtnEffectType::None;
    ScaleEffectData scaleData;
    FadeEffectData fadeData;
    ChangeEffectData changeData;
    BtnAnimationType btnAnimationType = BtnAnimationType::None;
    ScaleAnimationData scaleAnimationData;
    BtnStateDataType btnStateDataType = BtnStateDataType::None;
    BtnStateImageData btnStateImageData;
    BtnStateScaleData btnStateScaleData;
    BtnStateFadeData btnStateFadeData;
    int pointerDownAudioId = -1;
    int pointerUpAudioId = -1;
    int pointerClickSuccessAudioId = -1;
    int pointerClickFailAudioId = -1;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnPointerClick(Engine::PointerEventData& e) override;

    // Template fields: btnEffectType, scaleData, fadeData, changeData ({pointerUpValue,
    // pointerDownValue}), btnAnimationType, scaleAnimationData ({initValue, range, speed}),
    // btnStateDataType, btnStateImageData, btnStateScaleData, btnStateFadeData ({NoInteraction,
    // Interactive}), the four audio ids, Interaction. Enumerations by name ("Scale").
    void Deserialize(const nlohmann::json& fields) override;

private:
    void ApplyPress(bool down);

    Engine::WeakRef<Engine::Animator> m_Animator;
    float m_nextShowTime = 0;
    bool m_active = false;
    BtnState btnState = BtnState::Interactive;
    Framework::UserData userData;
    Engine::WeakRef<Engine::Transform> tran;
    Engine::WeakRef<Engine::Image> image;
    bool _interaction = true;
};

} // namespace RunTime
