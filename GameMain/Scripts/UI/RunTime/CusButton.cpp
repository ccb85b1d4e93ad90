/*
 * Turns pointer events and state changes into scale, sprite and colour changes, sounds and a click
 * event. A press moves Interactive to Clicking and the release moves it back, while SetState picks
 * a lasting state and redraws its look. The press effect, state look and idle pulse can write the
 * same properties, so the last writer wins. Awake must have found the image before a sprite or
 * colour can change, and Start arms the attention animation that Update begins and
 * FinishAnimatorCall ends.
 */
#include "GameMain/Scripts/UI/RunTime/CusButton.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Animator.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UIFields.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace RunTime {

namespace {

constexpr const char* kC = "CusButton";

// A missing or null field gives no sprite, which callers take as "keep the current one". A path
// that fails to load throws, with the field's name in the message, so a bad template shows up at
// load time.
SpriteRef ReadSprite(const nlohmann::json& j, const char* field) {
    auto it = j.find(field);
    if (it == j.end() || it->is_null()) return nullptr;
    if (!it->is_string()) Engine::UIFields::Fail(kC, field, "a sprite path");
    Engine::AssetError err;
    auto s = Engine::Sprite::Load(it->get<std::string>(), &err);
    if (!s) throw std::invalid_argument(std::string(kC) + "." + field + ": " + err.message);
    return s;
}

// A missing record leaves both values as they were. Both targets share one type T, so the same
// code reads pairs of vectors and pairs of colours.
template <class T>
void ReadPair(const nlohmann::json& j, const char* field, const char* a, T& va, const char* b, T& vb) {
    auto it = j.find(field);
    if (it == j.end()) return;
    if (!it->is_object()) Engine::UIFields::Fail(kC, field, "an object");
    Engine::UIFields::Read(*it, kC, a, va);
    Engine::UIFields::Read(*it, kC, b, vb);
}

void ReadSpritePair(const nlohmann::json& j, const char* field, const char* a, SpriteRef& va, const char* b,
                    SpriteRef& vb) {
    auto it = j.find(field);
    if (it == j.end()) return;
    if (!it->is_object()) Engine::UIFields::Fail(kC, field, "an object");
    // Each half is replaced only when a sprite was read, so a template can give one of the two and
    // leave the other alone.
    if (auto s = ReadSprite(*it, a)) va = s;
    if (auto s = ReadSprite(*it, b)) vb = s;
}

// The names are listed in the order of the enum's values, because the index found is cast straight
// to E: "Fade" at index 3 becomes BtnEffectType::Fade. Adding or moving an enumerator means
// changing its name list too.
template <class E, std::size_t N>
void ReadEnum(const nlohmann::json& j, const char* field, const char* const (&names)[N], E& out) {
    int v = static_cast<int>(out);
    if (Engine::UIFields::ReadEnum(j, kC, field, names, v)) out = static_cast<E>(v);
}

} // namespace

Framework::UserData CusButton::UserData() const {
    if (userData.HasValue()) return userData;
    // The cast is needed because this getter is const while listeners receive a pointer through
    // which they can change the button.
    return Framework::UserData(const_cast<CusButton*>(this));
}

void CusButton::SetState(BtnState state) {
    // Clicking is refused because only a press may enter it; the release is what ends it.
    if (state != BtnState::Interactive && state != BtnState::NoInteraction) return;
    btnState = state;
    UpdateStateEffect();
}

void CusButton::ChangeSpirte(const SpriteRef& sprite) {
    if (sprite && image) image->SetSprite(sprite);
}

void CusButton::UpdateStateEffect() {
    // Clicking has no look of its own. Without this return it would count as not Interactive and
    // be drawn with the NoInteraction look.
    if (btnState == BtnState::Clicking) return;
    bool on = btnState == BtnState::Interactive;
    switch (btnStateDataType) {
    case BtnStateDataType::Image:
        ChangeSpirte(on ? btnStateImageData.Interactive : btnStateImageData.NoInteraction);
        break;
    case BtnStateDataType::Scale:
        transform()->SetLocalScale(on ? btnStateScaleData.Interactive : btnStateScaleData.NoInteraction);
        break;
    case BtnStateDataType::Fade:
        if (image) image->SetColor(on ? btnStateFadeData.Interactive : btnStateFadeData.NoInteraction);
        break;
    case BtnStateDataType::None:
        break;
    }
}

// Switches the animator off and arms the next run. If it ends at 20 s and 4 is drawn, Update
// starts it again once the game time passes 24 s.
void CusButton::FinishAnimatorCall() {
    m_active = true;
    if (m_Animator) m_Animator->SetEnabled(false);
    m_nextShowTime = Engine::Time::time() + static_cast<float>(Engine::Random::Range(3, 6));
}

void CusButton::PlaySound(int audioId) {
    if (audioId == -1) return;
    SoundExtension::PlayUISound(audioId, 0.1f);
}

void CusButton::Awake() {
    tran = transform();
    image = GetComponent<Engine::Image>();
}

void CusButton::Start() {
    m_Animator = GetComponent<Engine::Animator>();
    // With the due time set to now, the first run starts as soon as the clock has moved on,
    // without the random wait.
    m_nextShowTime = Engine::Time::time();
    m_active = true;
}

void CusButton::Update() {
    // Clicking stops the pulse, so a scale set by the press holds until release; after that the
    // pulse overwrites the scale again.
    if (btnState == BtnState::Interactive && btnAnimationType == BtnAnimationType::Scale) {
        // The offset is added to all three axes. With initValue 1 and range 0.05 the scale runs
        // between 0.95 and 1.05. Unscaled time keeps the pulse going while game time is stopped,
        // whereas the attention animation below waits on game time.
        float d =
            scaleAnimationData.range * std::cos(Engine::Time::unscaledTime() * scaleAnimationData.speed);
        Engine::Vector3 s = scaleAnimationData.initValue;
        transform()->SetLocalScale(Engine::Vector3(s.x + d, s.y + d, s.z + d));
    }
    if (m_Animator && m_active && Engine::Time::time() > m_nextShowTime) {
        // Disarmed here so that the animator is enabled once per run, not again each frame, until
        // FinishAnimatorCall arms it.
        m_active = false;
        m_Animator->SetEnabled(true);
    }
}

// Draws the pressed or released value of the chosen effect. It does not look at btnState, so a
// button in NoInteraction still reacts visibly to a press.
void CusButton::ApplyPress(bool down) {
    switch (btnEffectType) {
    case BtnEffectType::Scale:
        transform()->SetLocalScale(down ? scaleData.pointerDownValue : scaleData.pointerUpValue);
        break;
    case BtnEffectType::Change:
        ChangeSpirte(down ? changeData.pointerDownValue : changeData.pointerUpValue);
        break;
    case BtnEffectType::Fade:
        if (image) image->SetColor(down ? fadeData.pointerDownValue : fadeData.pointerUpValue);
        break;
    case BtnEffectType::None:
        break;
    }
}

void CusButton::OnPointerDown(Engine::PointerEventData&) {
    PlaySound(pointerDownAudioId);
    if (btnState == BtnState::Interactive) btnState = BtnState::Clicking;
    ApplyPress(true);
}

void CusButton::OnPointerUp(Engine::PointerEventData&) {
    PlaySound(pointerUpAudioId);
    // Only Clicking goes back to Interactive. If SetState chose NoInteraction while the button was
    // held, that choice survives the release.
    if (btnState == BtnState::Clicking) btnState = BtnState::Interactive;
    ApplyPress(false);
}

void CusButton::OnPointerClick(Engine::PointerEventData&) {
    if (btnState == BtnState::NoInteraction || !_interaction) PlaySound(pointerClickFailAudioId);
    PlaySound(pointerClickSuccessAudioId);
    onClick.Invoke(UserData());
}

// Fills the settings only and applies no look; the state look is drawn when SetState or
// UpdateStateEffect is called.
void CusButton::Deserialize(const nlohmann::json& j) {
    static const char* const effects[] = {"None", "Scale", "Change", "Fade"};
    static const char* const animations[] = {"None", "Scale"};
    static const char* const looks[] = {"None", "Image", "Scale", "Fade"};
    ReadEnum(j, "btnEffectType", effects, btnEffectType);
    ReadPair(j, "scaleData", "pointerUpValue", scaleData.pointerUpValue, "pointerDownValue",
             scaleData.pointerDownValue);
    ReadPair(j, "fadeData", "pointerUpValue", fadeData.pointerUpValue, "pointerDownValue",
             fadeData.pointerDownValue);
    ReadSpritePair(j, "changeData", "pointerUpValue", changeData.pointerUpValue, "pointerDownValue",
                   changeData.pointerDownValue);
    ReadEnum(j, "btnAnimationType", animations, btnAnimationType);
    if (auto it = j.find("scaleAnimationData"); it != j.end()) {
        if (!it->is_object()) Engine::UIFields::Fail(kC, "scaleAnimationData", "an object");
        Engine::UIFields::Read(*it, kC, "initValue", scaleAnimationData.initValue);
        Engine::UIFields::Read(*it, kC, "range", scaleAnimationData.range);
        Engine::UIFields::Read(*it, kC, "speed", scaleAnimationData.speed);
    }
    ReadEnum(j, "btnStateDataType", looks, btnStateDataType);
    ReadSpritePair(j, "btnStateImageData", "NoInteraction", btnStateImageData.NoInteraction, "Interactive",
                   btnStateImageData.Interactive);
    ReadPair(j, "btnStateScaleData", "NoInteraction", btnStateScaleData.NoInteraction, "Interactive",
             btnStateScaleData.Interactive);
    ReadPair(j, "btnStateFadeData", "NoInteraction", btnStateFadeData.NoInteraction, "Interactive",
             btnStateFadeData.Interactive);
    Engine::UIFields::Read(j, kC, "pointerDownAudioId", pointerDownAudioId);
    Engine::UIFields::Read(j, kC, "pointerUpAudioId", pointerUpAudioId);
    Engine::UIFields::Read(j, kC, "pointerClickSuccessAudioId", pointerClickSuccessAudioId);
    Engine::UIFields::Read(j, kC, "pointerClickFailAudioId", pointerClickFailAudioId);
    Engine::UIFields::Read(j, kC, "Interaction", _interaction);
}

} // namespace RunTime
