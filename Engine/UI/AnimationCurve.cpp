/*
 * Builds curves from sorted keys and evaluates them at a time. The factories and FromJson all end
 * in the constructor, which sorts, and AddKey inserts in place, so the key list stays ordered by
 * time. Evaluate relies on that order for its binary search. The curve holds no other state, so
 * keys can be added between evaluations.
 */
#include "Engine/UI/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    // The stable sort keeps keys with equal times in the order given.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope falls back to 0. For (0, 0) to (2, 10) it is
    // 5.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& j) {
    if (!j.is_array()) throw std::invalid_argument("AnimationCurve: expected a list of keys");
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const auto& k = j[i];
        Keyframe key;
        auto bad = [&] {
            return std::invalid_argument("AnimationCurve: key " + std::to_string(i) + " is malformed");
        };
        if (k.is_array()) {
            if (k.size() < 2 || k.size() > 4) throw bad();
            for (auto& n : k)
                if (!n.is_number()) throw bad();
            key.time = k[0].get<float>();
            key.value = k[1].get<float>();
            if (k.size() > 2) key.inTangent = k[2].get<float>();
            if (k.size() > 3) key.outTangent = k[3].get<float>();
        } else if (k.is_object()) {
            auto num = [&](const char* name, float& out, bool required) {
                auto it = k.find(name);
                if (it == k.end()) {
                    if (required) throw bad();
                    return;
                }
                if (!it->is_number()) throw bad();
                out = it->get<float>();
            };
            num("time", key.time, true);
            num("value", key.value, true);
            num("inTangent", key.inTangent, false);
            num("outTangent", key.outTangent, false);
        } else {
            throw bad();
        }
        // Stricter than the constructor: two keys at the same time are rejected here, not just
        // sorted.
        if (!keys.empty() && key.time <= keys.back().time)
            throw std::invalid_argument("AnimationCurve: key " + std::to_string(i) +
                                        " is not later than the one before");
        keys.push_back(key);
    }
    return AnimationCurve(std::move(keys));
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // Finds the first key not earlier than the new one, which is either the key to replace or the
    // place to insert.
    auto it = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != _keys.end() && it->time == key.time) {
        *it = key;
    } else {
        // An insert may move the storage, so the iterator is taken anew before the index is
        // computed from it.
        it = _keys.insert(it, key);
    }
    return static_cast<int>(it - _keys.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // Times at or beyond the end keys have returned above, so hi has a key before it. A time
    // exactly on an inner key makes that key a.
    auto hi = std::upper_bound(_keys.begin(), _keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    float dt = b.time - a.time;
    // Holds the left value until the right key's time. Infinity in the blend below would spoil the
    // result.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float s = (time - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Hermite weights; the tangents are slopes per unit of time, hence the factor dt. EaseInOut
    // from (0, 0) to (1, 10) at 0.25 gives h01 = 0.15625, so 1.5625.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

} // namespace Engine
