#pragma once
// A curve through keys (time, value, in and out tangents), cubic Hermite between neighbouring
// keys and constant before the first and after the last key. An infinite tangent makes a step.
// Forms read curves from their templates: [[time, value, inTangent, outTangent], ...] or
// [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, ...].
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends (zero tangents): slow in, slow out.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);
    // Throws std::invalid_argument for a malformed key list or keys out of time order.
    static AnimationCurve FromJson(const nlohmann::json& keys);

    float Evaluate(float time) const;
    // Inserts by time (replacing a key at the same time); returns its index.
    int AddKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return _keys; }
    int length() const { return static_cast<int>(_keys.size()); }

private:
    std::vector<Keyframe> _keys; // by time
};

} // namespace Engine
