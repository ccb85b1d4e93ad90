#pragma once
// A small keyframe animator. An AnimatorController (a JSON asset, or built in code) holds named
// clips, parameters (integer, bool, trigger) and transitions; the Animator component on an object
// plays one clip at a time on the object tree below it.
//
// A clip has tracks, each animating one property of the object at a child path ("" is the
// animator's own object): local position, rotation about z, local scale, the sprite, colour or
// alpha of the renderer there, or the object's active flag. Numbers interpolate linearly between
// keys; sprite and active flags hold from one key to the next. A clip may loop, and carries
// events (a time and a function name) that reach listeners added with AddEventListener.
//
// Each frame (scaled time, or unscaled when asked), the animator first takes a transition whose
// conditions hold (from the current clip, or from any clip), consuming the triggers it tested;
// then it advances the clip, firing the events it passes and the clip-end hook when the clip
// reaches its end (every cycle for a looping clip); transitions marked exitTime wait for that end.
// Then it applies the clip. Enabling the animator starts its default clip from the beginning.
//
// Controller JSON:
//   { "parameters": [ {"name": "Value", "type": "int", "default": 0}, {"name": "Battle", "type": "bool"},
//                     {"name": "Attack", "type": "trigger"} ],
//     "defaultClip": "Idle",
//     "clips": [ { "name": "Idle", "length": 1.0, "loop": true,
//                  "tracks": [ {"path": "Body", "property": "position",
//                               "keys": [ {"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0.1,
//                               0]} ]} ],
//                  "events": [ {"time": 1.0, "function": "OnAnimationEvent"} ] } ],
//     "transitions": [ {"from": "Any", "to": "Attack", "conditions": [ {"parameter": "Attack"} ]},
//                      {"from": "Idle", "to": "Run", "conditions": [ {"parameter": "Value", "mode": "equals",
//                      "value": 1} ]},
//                      {"from": "Attack", "to": "Idle", "exitTime": true} ] }
//   Properties: "position" [x, y, z], "rotation" degrees, "scale" [x, y, z], "sprite" asset path,
//   "color" colour, "alpha" number, "active" bool. Condition modes: "if", "ifNot" (bools and
//   triggers; the default for them), "equals" (the default for ints), "notEqual", "greater", "less".
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Color.h"
#include "Engine/Scene/Behaviour.h"
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Engine {

class Sprite;

enum class AnimationProperty { Position, RotationZ, Scale, Sprite, Color, Alpha, Active };

struct AnimationKeyframe {
    float time = 0;
    float value[4] = {0, 0, 0, 0}; // position/scale xyz, rotation [0], colour rgba, alpha [0]
    std::shared_ptr<Sprite> sprite;
    bool flag = false;
};

struct AnimationTrack {
    std::string path;
    AnimationProperty property = AnimationProperty::Position;
    std::vector<AnimationKeyframe> keys; // by time
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;
};

class AnimationClip {
public:
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    const std::vector<AnimationEvent>& events() const { return _events; }
    // Kept in time order; events at the same time fire in the order added.
    void AddEvent(AnimationEvent e);
    // Applies every track at time t to the tree under root.
    void Sample(Transform* root, float t) const;

private:
    std::vector<AnimationEvent> _events;
};

enum class AnimatorParameterType { Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Int;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Equals, NotEqual, Greater, Less };
    std::string parameter;
    Mode mode = Mode::If;
    int threshold = 0;
};

struct AnimatorTransition {
    std::string from; // empty: from any clip
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool exitTime = false; // only when the current clip reaches its end
};

class AnimatorController {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<std::shared_ptr<AnimationClip>> clips;
    std::vector<AnimatorTransition> transitions;
    std::string defaultClip; // empty: the first clip

    AnimationClip* FindClip(const std::string& name) const;
    const AnimatorParameter* FindParameter(const std::string& name) const;

    // Parses a controller; null with an error naming source and the faulty entry.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json, const std::string& source,
                                                        AssetError* error = nullptr);
    // Loads a controller asset, cached by path; logs when no error out-parameter is given.
    static std::shared_ptr<AnimatorController> Load(const std::string& assetPath,
                                                    AssetError* error = nullptr);
    static void ClearCache();
};

class Animator : public Behaviour {
public:
    const std::shared_ptr<AnimatorController>& controller() const { return _controller; }
    // Resets parameters to their defaults and starts the default clip.
    void SetController(std::shared_ptr<AnimatorController> c);

    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    // Starts a clip by name at a fraction of its length; false (with an error) when unknown.
    bool Play(const std::string& clip, float normalizedTime = 0.0f);
    const AnimationClip* currentClip() const { return _clip; }
    std::string currentClipName() const;
    bool IsPlaying(const std::string& clip) const { return _clip && _clip->name == clip; }
    float time() const { return _time; }
    float normalizedTime() const;

    bool useUnscaledTime() const { return _unscaled; }
    void SetUseUnscaledTime(bool on) { _unscaled = on; }
    float speed() const { return _speed; }
    void SetSpeed(float s) { _speed = s; }

    using ClipEndHandler = std::function<void(const std::string& clip)>;
    using EventHandler = std::function<void(const AnimationEvent& e)>;
    // Called when a clip reaches its end; returns a handle for RemoveListener.
    int AddClipEndListener(ClipEndHandler fn);
    // Called for the clip events with this function name.
    int AddEventListener(const std::string& functionName, EventHandler fn);
    void RemoveListener(int handle);

    // Moves the animation on by dt seconds (Update does this with the frame's time).
    void Advance(float dt);

    void OnEnable() override;
    void Update() override;
    // {"controller": "Assets/....json", "unscaledTime": false, "speed": 1}
    void Deserialize(const nlohmann::json& fields) override;

private:
    struct Value {
        AnimatorParameterType type;
        int i = 0;
        bool b = false;
    };
    void ResetParameters();
    void Start(AnimationClip* clip, float time);
    bool Holds(const AnimatorCondition& c) const;
    bool TryTransitions(bool atEnd);
    void FireEvents(float from, float to, bool includeFrom);
    void RaiseClipEnd();
    Value* Find(const std::string& name, AnimatorParameterType type, const char* op);
    const Value* Find(const std::string& name, AnimatorParameterType type, const char* op) const;

    std::shared_ptr<AnimatorController> _controller;
    std::map<std::string, Value> _values;
    AnimationClip* _clip = nullptr;
    float _time = 0;
    bool _fresh = false;       // the clip has not advanced yet: events at its start are due
    bool _ended = false;       // a one-shot clip has reached its end
    std::uint64_t _serial = 0; // grows with every clip start; callbacks that switch clips are seen
    bool _unscaled = false;
    float _speed = 1.0f;
    struct Listener {
        int handle;
        std::string function; // empty: clip-end listener
        ClipEndHandler onEnd;
        EventHandler onEvent;
    };
    std::vector<Listener> _listeners;
    int _nextHandle = 1;
};

} // namespace Engine
