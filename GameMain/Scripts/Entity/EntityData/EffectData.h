#pragma once
// The records of short visual entities: EffectData and its kinds (filled from the Effect row of
// an effect id; the row names the logic and record classes), the tap hint, the kill-banner
// picture, floor colour blocks and the off-screen pointer.
#include "Engine/Core/Vector3.h"
#include "Engine/Scene/WeakRef.h"
#include "GameMain/Scripts/Entity/EntityData/EntityData.h"
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Sprite;
class Transform;
} // namespace Engine

namespace RunTime {

class DREffect;

class EffectData : public EntityData {
public:
    const std::string& EntityAssetPath() const { return _entityAssetPath; }
    float TotalTime() const { return _totalTime; }
    // The registered logic class name: "RunTime." + the row's EffectType.
    const std::string& EffectType() const { return _effectType; }
    Engine::Vector3 ShowPos() const { return _showPos; }
    // May be empty.
    const std::function<void()>& CallBack() const { return _callback; }

    // Reads the row's own properties; rowless calls log "DREffect is null" where a kind needs it.
    virtual void InitCustomData(const DREffect* dREffect) {}

    // Null when the Effect row is missing. Throws when the row names a logic or record class the
    // registry does not know, or a property that must be a number is not one.
    static EffectData* Create(int effectId, const Engine::Vector3& showPos, std::function<void()> callback);
    void Clear() override { _callback = nullptr; }

private:
    std::string _entityAssetPath;
    float _totalTime = 0;
    std::string _effectType;
    Engine::Vector3 _showPos;
    std::function<void()> _callback;
};

class CircleEffectData : public EffectData {
public:
    float FadeTime() const { return _fadeTime; }
    float StartValue() const { return _startValue; }
    float TargetValue() const { return _targetValue; }
    // Text that is not a number reads as 0.
    void InitCustomData(const DREffect* dREffect) override;

private:
    float _fadeTime = 0, _startValue = 0, _targetValue = 0;
};

class FadeEffectData : public EffectData {
public:
    float startValue() const { return _startValue; }
    void InitCustomData(const DREffect* dREffect) override;

private:
    float _startValue = 0;
};

class SmokeCloudEffectData : public EffectData {
public:
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    void InitCustomData(const DREffect* dREffect) override;

private:
    float _minValue = 0, _maxValue = 0;
};

class SmokeEffectData : public EffectData {
public:
    float StartSize() const { return _startSize; }
    float TargetSize() const { return _targetSize; }
    float StartAlpha() const { return _startAlpha; }
    float TargetAlpha() const { return _targetAlpha; }
    void InitCustomData(const DREffect* dREffect) override;

private:
    float _startSize = 0, _targetSize = 0, _startAlpha = 0, _targetAlpha = 0;
};

// The tutorial's tap hint: where it stands and what runs when the tap is done.
class HintEffectData : public EntityData {
public:
    Engine::Vector3 ShowPos() const { return _showPos; }
    const std::function<void()>& CallBack() const { return _callBack; }
    static HintEffectData* Create(const Engine::Vector3& showPos, std::function<void()> callBack);
    void Clear() override { _callBack = nullptr; }

private:
    Engine::Vector3 _showPos;
    std::function<void()> _callBack;
};

// A picture that grows, stays and fades (the kill banner's).
class ImageEffectData : public EntityData {
public:
    const std::string& EntityAssetPath() const { return _entityAssetPath; }
    float StartSize() const { return _startSize; }
    float TargetSize() const { return _targetSize; }
    Engine::Vector3 ShowPos() const { return _showPos; }
    float ShowTime() const { return _showTime; }
    float Duration() const { return _duration; }
    std::shared_ptr<Engine::Sprite> Sprite;
    // Throws when the Effect row is missing or a property is not a number.
    static ImageEffectData* Create(int effectId, const Engine::Vector3& showPos,
                                   std::shared_ptr<Engine::Sprite> sprite);
    void Clear() override { Sprite.reset(); }

private:
    std::string _entityAssetPath;
    float _startSize = 0, _targetSize = 0;
    Engine::Vector3 _showPos;
    float _showTime = 0, _duration = 0;
};

// A floor colour block: a random offset within half a cell, size and angle.
class ColorBlockData : public EntityData {
public:
    Engine::Vector3 ShowPos() const { return _showPos; }
    Engine::Vector3 ScaleSize() const { return _scaleSize; }
    // Euler angles in degrees.
    Engine::Vector3 Rotate() const { return _rotate; }
    static ColorBlockData* Create(const Engine::Vector3& showPos);

private:
    Engine::Vector3 _showPos, _scaleSize, _rotate;
};

// The pointer from the player towards an off-screen guard.
class PromptData : public EntityData {
public:
    float TotalTime() const { return _totalTime; }
    Engine::Transform* Target() const { return _target.Get(); }
    Engine::Transform* Player() const { return _player.Get(); }
    static PromptData* Create(float totalTime, Engine::Transform* target, Engine::Transform* player);
    void Clear() override {
        _target.Reset();
        _player.Reset();
    }

private:
    float _totalTime = 0;
    Engine::WeakRef<Engine::Transform> _target;
    Engine::WeakRef<Engine::Transform> _player;
};

} // namespace RunTime
