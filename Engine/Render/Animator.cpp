/*
 * Plays keyframe clips on a transform tree, with a small state machine choosing the clip. FromJson
 * turns JSON into a checked controller, using helpers that throw ParseError, and Load shares the
 * result by asset path; each Animator has its own parameter values and playhead. Advance runs once
 * per Update: it tries transitions, moves the time, raises events and clip ends, tries the
 * transitions that wait for the end, then samples the pose. Callbacks may switch clips in the
 * middle of this, so Start raises _serial and the code after a callback compares it before going
 * on.
 */
#include "Engine/Render/Animator.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/GeometryRenderer.h"
#include "Engine/Render/RenderJson.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Engine {

// ---- clips -------------------------------------------------------------------------------------

void AnimationClip::AddEvent(AnimationEvent e) {
    // Keeps the list sorted by time. upper_bound places the new event after those of equal time,
    // so events at the same moment fire in the order they were added.
    auto at = std::upper_bound(_events.begin(), _events.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    _events.insert(at, std::move(e));
}

namespace {

// The key pair around t and the blend between them.
void Around(const std::vector<AnimationKeyframe>& keys, float t, std::size_t& a, std::size_t& b, float& f) {
    // The keys must be sorted and not empty; Sample skips empty tracks and ClipOf sorts. Times
    // outside the keys hold the first or last value rather than extrapolate.
    if (t <= keys.front().time) {
        a = b = 0;
        f = 0;
        return;
    }
    if (t >= keys.back().time) {
        a = b = keys.size() - 1;
        f = 0;
        return;
    }
    // With both ends handled above, t lies strictly inside the range, so b is at least 1 and a
    // valid index. For keys at 0, 1 and 3 and t = 1.5, b is 2, a is 1 and f is 0.25.
    b = static_cast<std::size_t>(
        std::upper_bound(keys.begin(), keys.end(), t,
                         [](float x, const AnimationKeyframe& k) { return x < k.time; }) -
        keys.begin());
    a = b - 1;
    // Where two keys share a time, a is the later of them, so a doubled key makes the value jump
    // instead of blend.
    float span = keys[b].time - keys[a].time;
    f = span > 0 ? (t - keys[a].time) / span : 1.0f;
}

// Blends one channel of the value array; which channels carry meaning depends on the track's
// property, as filled in by KeyOf. Around keeps f within 0 to 1, so the unclamped lerp does not
// overshoot.
float Blend(const std::vector<AnimationKeyframe>& keys, float t, int channel) {
    std::size_t a, b;
    float f;
    Around(keys, t, a, b, f);
    return Mathf::LerpUnclamped(keys[a].value[channel], keys[b].value[channel], f);
}

// Last key at or before t (the first before the first key).
const AnimationKeyframe& Step(const std::vector<AnimationKeyframe>& keys, float t) {
    // Used for sprites and flags, which cannot be blended. With keys at 0 and 1, t = 0.99 still
    // gives the first key and t = 1 the second.
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float x, const AnimationKeyframe& k) { return x < k.time; });
    return it == keys.begin() ? keys.front() : *(it - 1);
}

// Colour and alpha tracks drive whichever renderer the object has.
bool TintOf(GameObject* go, Color& out) {
    // The order of the renderer types must match SetTint, or an alpha track would read the colour
    // of one renderer and write it to another. The comma expression fills out and then returns
    // true.
    if (auto* s = go->GetComponent<SpriteRenderer>()) return out = s->color(), true;
    if (auto* t = go->GetComponent<TextMesh>()) return out = t->color(), true;
    if (auto* g = go->GetComponent<GeometryRenderer>()) return out = g->color(), true;
    return false;
}
// Looks for the renderers in the same order as TintOf and changes the first one found; an object
// with none is left alone.
void SetTint(GameObject* go, const Color& c) {
    if (auto* s = go->GetComponent<SpriteRenderer>())
        s->SetColor(c);
    else if (auto* t = go->GetComponent<TextMesh>())
        t->SetColor(c);
    else if (auto* g = go->GetComponent<GeometryRenderer>())
        g->SetColor(c);
}

} // namespace

// Tracks are applied in list order, so where two drive the same property of one object, the later
// one wins. The clip itself is not changed, which lets several animators share it.
void AnimationClip::Sample(Transform* root, float t) const {
    if (!root) return;
    for (auto& track : tracks) {
        if (track.keys.empty()) continue;
        // An empty path means the root itself. A path that finds nothing is skipped, so a clip
        // still plays on a tree that lacks some of its children.
        Transform* target = track.path.empty() ? root : root->Find(track.path);
        if (!target) continue;
        auto& k = track.keys;
        switch (track.property) {
        case AnimationProperty::Position:
            target->SetLocalPosition({Blend(k, t, 0), Blend(k, t, 1), Blend(k, t, 2)});
            break;
        case AnimationProperty::RotationZ:
            // X and y angles are set to zero, so any tilt the target had about those axes is lost
            // while the track plays.
            target->SetLocalEulerAngles({0, 0, Blend(k, t, 0)});
            break;
        case AnimationProperty::Scale:
            target->SetLocalScale({Blend(k, t, 0), Blend(k, t, 1), Blend(k, t, 2)});
            break;
        case AnimationProperty::Sprite:
            if (auto* sr = target->gameObject()->GetComponent<SpriteRenderer>())
                sr->SetSprite(Step(k, t).sprite);
            break;
        case AnimationProperty::Color:
            SetTint(target->gameObject(),
                    Color(Blend(k, t, 0), Blend(k, t, 1), Blend(k, t, 2), Blend(k, t, 3)));
            break;
        case AnimationProperty::Alpha: {
            // Reads the present tint and replaces its alpha alone, keeping the colour set by code
            // or by a Color track earlier in the list. A Color track later in the list overwrites
            // this alpha with its own.
            Color c;
            if (TintOf(target->gameObject(), c)) {
                c.a = Blend(k, t, 0);
                SetTint(target->gameObject(), c);
            }
            break;
        }
        case AnimationProperty::Active:
            target->gameObject()->SetActive(Step(k, t).flag);
            break;
        }
    }
}

// ---- controller --------------------------------------------------------------------------------

AnimationClip* AnimatorController::FindClip(const std::string& name) const {
    // The result is borrowed: it stays valid while the controller keeps the clip. Animator relies
    // on this by holding the controller beside its raw _clip pointer.
    for (auto& c : clips)
        if (c->name == name) return c.get();
    return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
    // Points into the parameters vector, so adding a parameter can invalidate it. FromJson keeps
    // such a pointer only once all the parameters have been read.
    for (auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

namespace {

// Carries a message from deep inside the parsing helpers up to FromJson, which catches it and
// reports it; it does not reach callers of FromJson.
struct ParseError {
    std::string what;
};

// Being noreturn, it can end a function that must return a value, as in PropertyOf.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw ParseError{where + ": " + what};
}

// The reference points into j, so j must outlive its use.
const nlohmann::json& Need(const nlohmann::json& j, const char* key, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) Fail(where, std::string("missing \"") + key + "\"");
    return *it;
}

std::string Str(const nlohmann::json& j, const char* key, const std::string& where) {
    auto& v = Need(j, key, where);
    if (!v.is_string()) Fail(where, std::string("\"") + key + "\" must be a string");
    return v.get<std::string>();
}

AnimationProperty PropertyOf(const std::string& s, const std::string& where) {
    static const std::pair<const char*, AnimationProperty> names[] = {
        {"position", AnimationProperty::Position}, {"rotation", AnimationProperty::RotationZ},
        {"scale", AnimationProperty::Scale},       {"sprite", AnimationProperty::Sprite},
        {"color", AnimationProperty::Color},       {"alpha", AnimationProperty::Alpha},
        {"active", AnimationProperty::Active}};
    for (auto& [n, p] : names)
        if (s == n) return p;
    Fail(where, "unknown property \"" + s + "\"");
}

// Reads the value in the shape the property calls for: three numbers for position and scale, four
// for a colour, one for rotation and alpha, a path for a sprite, a bool for active.
AnimationKeyframe KeyOf(const nlohmann::json& j, AnimationProperty prop, const std::string& where) {
    if (!j.is_object()) Fail(where, "a key must be an object with \"time\" and \"value\"");
    AnimationKeyframe k;
    auto& t = Need(j, "time", where);
    if (!t.is_number() || t.get<float>() < 0) Fail(where, "\"time\" must be a number >= 0");
    k.time = t.get<float>();
    auto& v = Need(j, "value", where);
    // The RenderJson readers throw std::invalid_argument without knowing the place in the file;
    // the catch adds it. A ParseError from Fail is a different type and passes through that catch
    // untouched.
    try {
        switch (prop) {
        case AnimationProperty::Position:
        case AnimationProperty::Scale: {
            Vector3 p = RenderJson::ToVector3(v, "value");
            k.value[0] = p.x, k.value[1] = p.y, k.value[2] = p.z;
            break;
        }
        case AnimationProperty::RotationZ:
        case AnimationProperty::Alpha:
            if (!v.is_number()) Fail(where, "\"value\" must be a number");
            k.value[0] = v.get<float>();
            break;
        case AnimationProperty::Color: {
            Color c;
            RenderJson::ReadColor(v, c, "value");
            k.value[0] = c.r, k.value[1] = c.g, k.value[2] = c.b, k.value[3] = c.a;
            break;
        }
        case AnimationProperty::Sprite: {
            // Null is allowed and leaves the key without a sprite, so a track can clear the
            // picture at that time.
            if (v.is_null()) break;
            if (!v.is_string()) Fail(where, "\"value\" must be a sprite asset path");
            AssetError e;
            k.sprite = Sprite::Load(v.get<std::string>(), &e);
            if (!k.sprite) Fail(where, e.message);
            break;
        }
        case AnimationProperty::Active:
            if (!v.is_boolean()) Fail(where, "\"value\" must be true or false");
            k.flag = v.get<bool>();
            break;
        }
    } catch (const std::invalid_argument& e) {
        Fail(where, e.what());
    }
    return k;
}

std::shared_ptr<AnimationClip> ClipOf(const nlohmann::json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "a clip must be an object");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = Str(j, "name", where);
    // Messages grow a path as parsing goes deeper, for example: hero.json: clips[2] "run":
    // tracks[0]: keys[1]: missing "time".
    std::string at = where + " \"" + clip->name + "\"";
    if (auto it = j.find("loop"); it != j.end()) {
        if (!it->is_boolean()) Fail(at, "\"loop\" must be true or false");
        clip->loop = it->get<bool>();
    }
    // Collects the latest key time over all tracks as the default length; it stays 0 for a clip
    // without tracks.
    float lastKey = 0;
    if (auto it = j.find("tracks"); it != j.end()) {
        if (!it->is_array()) Fail(at, "\"tracks\" must be a list");
        for (std::size_t i = 0; i < it->size(); ++i) {
            auto& tj = (*it)[i];
            std::string tw = at + ": tracks[" + std::to_string(i) + "]";
            if (!tj.is_object()) Fail(tw, "a track must be an object");
            AnimationTrack track;
            if (tj.contains("path")) track.path = Str(tj, "path", tw);
            track.property = PropertyOf(Str(tj, "property", tw), tw);
            auto& keys = Need(tj, "keys", tw);
            if (!keys.is_array() || keys.empty()) Fail(tw, "\"keys\" must be a non-empty list");
            for (std::size_t k = 0; k < keys.size(); ++k)
                track.keys.push_back(
                    KeyOf(keys[k], track.property, tw + ": keys[" + std::to_string(k) + "]"));
            // Around and Step search by halves and need sorted keys, while the file may list them
            // in any order. The sort is stable so that keys of equal time keep their file order,
            // which decides the values on either side of a jump.
            std::stable_sort(
                track.keys.begin(), track.keys.end(),
                [](const AnimationKeyframe& a, const AnimationKeyframe& b) { return a.time < b.time; });
            lastKey = std::max(lastKey, track.keys.back().time);
            clip->tracks.push_back(std::move(track));
        }
    }
    // Tracks ending at 0.5 and 1.25 give a length of 1.25. An explicit "length" replaces this: a
    // longer one holds the last keys for the rest of the clip, a shorter one ends it before the
    // later keys.
    clip->length = lastKey;
    if (auto it = j.find("length"); it != j.end()) {
        if (!it->is_number() || it->get<float>() < 0) Fail(at, "\"length\" must be a number >= 0");
        clip->length = it->get<float>();
    }
    if (auto it = j.find("events"); it != j.end()) {
        if (!it->is_array()) Fail(at, "\"events\" must be a list");
        for (std::size_t i = 0; i < it->size(); ++i) {
            std::string ew = at + ": events[" + std::to_string(i) + "]";
            auto& ej = (*it)[i];
            if (!ej.is_object()) Fail(ew, "an event must be an object");
            AnimationEvent e;
            auto& t = Need(ej, "time", ew);
            if (!t.is_number() || t.get<float>() < 0) Fail(ew, "\"time\" must be a number >= 0");
            e.time = t.get<float>();
            e.functionName = Str(ej, "function", ew);
            // AddEvent sorts them in, so the file's order matters only between events of equal
            // time.
            clip->AddEvent(std::move(e));
        }
    }
    return clip;
}

} // namespace

// Returns a fully checked controller or null. A failure goes to error if the caller gave one, else
// to the log, never both. The order of the sections matters: transitions name clips and
// parameters, so these are read first and the names can be checked at once.
std::shared_ptr<AnimatorController>
AnimatorController::FromJson(const nlohmann::json& j, const std::string& source, AssetError* error) {
    auto c = std::make_shared<AnimatorController>();
    try {
        if (!j.is_object()) Fail(source, "a controller must be an object");
        if (auto it = j.find("parameters"); it != j.end()) {
            if (!it->is_array()) Fail(source, "\"parameters\" must be a list");
            for (std::size_t i = 0; i < it->size(); ++i) {
                std::string pw = source + ": parameters[" + std::to_string(i) + "]";
                auto& pj = (*it)[i];
                if (!pj.is_object()) Fail(pw, "a parameter must be an object");
                AnimatorParameter p;
                p.name = Str(pj, "name", pw);
                // A parameter without a type is an int.
                std::string type = pj.contains("type") ? Str(pj, "type", pw) : "int";
                if (type == "int")
                    p.type = AnimatorParameterType::Int;
                else if (type == "bool")
                    p.type = AnimatorParameterType::Bool;
                else if (type == "trigger")
                    p.type = AnimatorParameterType::Trigger;
                else
                    Fail(pw, "unknown type \"" + type + "\" (int, bool or trigger)");
                // The default must match the type exactly: 1 is refused for a bool and 1.5 for an
                // int. A trigger fits neither case, so giving it any default is an error.
                if (auto d = pj.find("default"); d != pj.end()) {
                    if (p.type == AnimatorParameterType::Int && d->is_number_integer())
                        p.defaultInt = d->get<int>();
                    else if (p.type == AnimatorParameterType::Bool && d->is_boolean())
                        p.defaultBool = d->get<bool>();
                    else
                        Fail(pw, "\"default\" does not fit the type");
                }
                // Each Animator keeps its values in a map by name, so two parameters of one name
                // would share a single slot.
                if (c->FindParameter(p.name)) Fail(pw, "parameter \"" + p.name + "\" given twice");
                c->parameters.push_back(p);
            }
        }
        auto& clips = Need(j, "clips", source);
        if (!clips.is_array() || clips.empty()) Fail(source, "\"clips\" must be a non-empty list");
        for (std::size_t i = 0; i < clips.size(); ++i)
            c->clips.push_back(ClipOf(clips[i], source + ": clips[" + std::to_string(i) + "]"));
        c->defaultClip = j.contains("defaultClip") ? Str(j, "defaultClip", source) : c->clips.front()->name;
        // Start is later given the result of FindClip for this name without a null check, so a
        // controller whose default clip is unknown must not get out of here.
        if (!c->FindClip(c->defaultClip))
            Fail(source, "default clip \"" + c->defaultClip + "\" does not exist");
        if (auto it = j.find("transitions"); it != j.end()) {
            if (!it->is_array()) Fail(source, "\"transitions\" must be a list");
            for (std::size_t i = 0; i < it->size(); ++i) {
                std::string tw = source + ": transitions[" + std::to_string(i) + "]";
                auto& tj = (*it)[i];
                if (!tj.is_object()) Fail(tw, "a transition must be an object");
                AnimatorTransition t;
                // An empty source stands for any clip, and "Any" in the file means the same as
                // leaving "from" out.
                t.from = tj.contains("from") ? Str(tj, "from", tw) : "";
                if (t.from == "Any") t.from.clear();
                t.to = Str(tj, "to", tw);
                if (!t.from.empty() && !c->FindClip(t.from))
                    Fail(tw, "clip \"" + t.from + "\" does not exist");
                if (!c->FindClip(t.to)) Fail(tw, "clip \"" + t.to + "\" does not exist");
                // A plain flag, not a time: true makes the transition wait until the clip reaches
                // its end.
                if (auto e = tj.find("exitTime"); e != tj.end()) {
                    if (!e->is_boolean()) Fail(tw, "\"exitTime\" must be true or false");
                    t.exitTime = e->get<bool>();
                }
                if (auto cs = tj.find("conditions"); cs != tj.end()) {
                    if (!cs->is_array()) Fail(tw, "\"conditions\" must be a list");
                    for (auto& cj : *cs) {
                        if (!cj.is_object()) Fail(tw, "a condition must be an object");
                        AnimatorCondition cond;
                        cond.parameter = Str(cj, "parameter", tw);
                        const AnimatorParameter* p = c->FindParameter(cond.parameter);
                        if (!p) Fail(tw, "parameter \"" + cond.parameter + "\" does not exist");
                        // Decides the mode when none is given: ints are compared with "equals",
                        // bools and triggers are tested with "if".
                        bool isInt = p->type == AnimatorParameterType::Int;
                        std::string mode =
                            cj.contains("mode") ? Str(cj, "mode", tw) : (isInt ? "equals" : "if");
                        using M = AnimatorCondition::Mode;
                        static const std::pair<const char*, M> modes[] = {
                            {"if", M::If},           {"ifNot", M::IfNot},
                            {"equals", M::Equals},   {"notEqual", M::NotEqual},
                            {"greater", M::Greater}, {"less", M::Less}};
                        bool found = false;
                        for (auto& [n, m] : modes)
                            if (mode == n) cond.mode = m, found = true;
                        if (!found) Fail(tw, "unknown condition mode \"" + mode + "\"");
                        // Comparisons read the integer of a value, If and IfNot its bool. A mode
                        // of the wrong kind would test a member that the parameter's setters never
                        // change, so it is refused here.
                        bool intMode = cond.mode != M::If && cond.mode != M::IfNot;
                        if (intMode != isInt)
                            Fail(tw, "mode \"" + mode + "\" does not fit parameter \"" + p->name + "\"");
                        if (cond.mode == M::IfNot && p->type == AnimatorParameterType::Trigger)
                            Fail(tw, "a trigger can only be tested with \"if\"");
                        // Only comparisons need "value"; for "if" and "ifNot" it is not read.
                        if (intMode) {
                            auto& v = Need(cj, "value", tw);
                            if (!v.is_number_integer()) Fail(tw, "\"value\" must be an integer");
                            cond.threshold = v.get<int>();
                        }
                        t.conditions.push_back(cond);
                    }
                }
                // With neither, the transition would hold on every frame, because all_of over an
                // empty list is true in TryTransitions.
                if (t.conditions.empty() && !t.exitTime)
                    Fail(tw, "a transition needs conditions or exitTime");
                c->transitions.push_back(std::move(t));
            }
        }
    } catch (const ParseError& e) {
        // The message already begins with the source, since each place string is built from it.
        if (error)
            *error = AssetError{source, e.what};
        else
            Debug::LogError("Animator controller " + e.what);
        return nullptr;
    }
    return c;
}

namespace {
// A static inside a function is built on first use, so the cache is ready however early the first
// Load comes.
std::map<std::string, std::shared_ptr<AnimatorController>>& ControllerCache() {
    static std::map<std::string, std::shared_ptr<AnimatorController>> cache;
    return cache;
}
} // namespace

// Callers asking for the same path get the same object, so a change made to a loaded controller or
// its clips shows in every Animator that uses it.
std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& assetPath,
                                                             AssetError* error) {
    auto& cache = ControllerCache();
    // A hit leaves error as it was, so callers should judge success by the returned pointer.
    if (auto it = cache.find(assetPath); it != cache.end()) return it->second;
    auto fail = [&](const std::string& message) -> std::shared_ptr<AnimatorController> {
        if (error)
            *error = AssetError{assetPath, message};
        else
            Debug::LogError("Animator controller " + message);
        return nullptr;
    };
    AssetError e;
    auto j = Assets::LoadJson(assetPath, &e);
    if (!j) return fail(e.message);
    // FromJson reports its own failures through error or the log, so fail is not called again for
    // them.
    auto c = FromJson(*j, assetPath, error);
    // Failures are not cached: once the file is corrected, the next Load reads it again.
    if (c) cache[assetPath] = c;
    return c;
}

// Animators that hold a controller keep it alive through their shared_ptr; later loads read the
// files afresh and give new objects.
void AnimatorController::ClearCache() {
    ControllerCache().clear();
}

// ---- animator ----------------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
    // The assignment may free the old controller along with its clips, so the _clip pointer into
    // it is replaced below before anything reads it.
    _controller = std::move(c);
    ResetParameters();
    _clip = nullptr;
    if (_controller) Start(_controller->FindClip(_controller->defaultClip), 0);
}

// Gives this Animator its own copy of the defaults, dropping earlier values and set triggers.
// Needed after a controller change, because the setters accept only names found in this map.
void Animator::ResetParameters() {
    _values.clear();
    if (!_controller) return;
    for (auto& p : _controller->parameters)
        _values[p.name] = Value{p.type, p.defaultInt, p.defaultBool};
}

// An unknown name and a wrong type are treated alike: a warning that names the calling method
// through op, and null. The setters then do nothing, and the getters return 0 or false.
Animator::Value* Animator::Find(const std::string& name, AnimatorParameterType type, const char* op) {
    auto it = _values.find(name);
    if (it == _values.end() || it->second.type != type) {
        Debug::LogWarning(std::string("Animator.") + op + ": no parameter \"" + name + "\" of that type on " +
                          (gameObject() ? gameObject()->name() : std::string("?")));
        return nullptr;
    }
    return &it->second;
}

const Animator::Value* Animator::Find(const std::string& name, AnimatorParameterType type,
                                      const char* op) const {
    // The other overload changes nothing in the Animator, so casting const away here lets one body
    // serve both.
    return const_cast<Animator*>(this)->Find(name, type, op);
}

void Animator::SetInteger(const std::string& name, int value) {
    if (auto* v = Find(name, AnimatorParameterType::Int, "SetInteger")) v->i = value;
}
int Animator::GetInteger(const std::string& name) const {
    auto* v = Find(name, AnimatorParameterType::Int, "GetInteger");
    return v ? v->i : 0;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (auto* v = Find(name, AnimatorParameterType::Bool, "SetBool")) v->b = value;
}
bool Animator::GetBool(const std::string& name) const {
    auto* v = Find(name, AnimatorParameterType::Bool, "GetBool");
    return v && v->b;
}
void Animator::SetTrigger(const std::string& name) {
    // The trigger stays set over frames until a transition that tests it is taken, ResetTrigger is
    // called or the parameters are reset.
    if (auto* v = Find(name, AnimatorParameterType::Trigger, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (auto* v = Find(name, AnimatorParameterType::Trigger, "ResetTrigger")) v->b = false;
}
bool Animator::IsTriggerSet(const std::string& name) const {
    auto* v = Find(name, AnimatorParameterType::Trigger, "IsTriggerSet");
    return v && v->b;
}

std::string Animator::currentClipName() const {
    return _clip ? _clip->name : std::string();
}

float Animator::normalizedTime() const {
    // A clip of zero length reports 0 instead of dividing by zero.
    return _clip && _clip->length > 0 ? _time / _clip->length : 0.0f;
}

// Switches at once, whatever the transitions say, and restarts the clip if it is already playing.
// With an unknown name it logs, returns false and lets the current clip run on. The new pose shows
// at the next sampling, not on return.
bool Animator::Play(const std::string& name, float normalizedTime) {
    AnimationClip* clip = _controller ? _controller->FindClip(name) : nullptr;
    if (!clip) {
        Debug::LogError("Animator.Play: no clip \"" + name + "\" on " +
                        (gameObject() ? gameObject()->name() : "?"));
        return false;
    }
    // For a clip of 2 seconds, 0.25 starts it at 0.5; values outside 0 to 1 are clamped to its
    // start or end.
    Start(clip, Mathf::Clamp01(normalizedTime) * clip->length);
    return true;
}

// Clip changes to a new starting point all go through here, so that the state of the playhead
// stays consistent. _fresh lets events at exactly the starting time fire once, and clearing _ended
// sets a finished one-shot moving again. _serial also rises when the same clip restarts, which
// comparing clip pointers would not show.
void Animator::Start(AnimationClip* clip, float time) {
    _clip = clip;
    _time = time;
    _fresh = true;
    _ended = false;
    ++_serial;
}

int Animator::AddClipEndListener(ClipEndHandler fn) {
    // Both kinds of listener draw from one counter and share one list, so RemoveListener needs
    // only the handle. The unused callback stays empty, which is how the two kinds are told apart
    // when called.
    int h = _nextHandle++;
    _listeners.push_back({h, "", std::move(fn), nullptr});
    return h;
}

int Animator::AddEventListener(const std::string& functionName, EventHandler fn) {
    int h = _nextHandle++;
    _listeners.push_back({h, functionName, nullptr, std::move(fn)});
    return h;
}

void Animator::RemoveListener(int handle) {
    // An unknown or already removed handle does nothing.
    std::erase_if(_listeners, [&](const Listener& l) { return l.handle == handle; });
}

// Ints are tested through i, bools and triggers through b; FromJson has made sure that mode and
// type agree. A parameter without a value makes the condition false, even for IfNot and NotEqual.
bool Animator::Holds(const AnimatorCondition& c) const {
    auto it = _values.find(c.parameter);
    if (it == _values.end()) return false;
    const Value& v = it->second;
    using M = AnimatorCondition::Mode;
    switch (c.mode) {
    case M::If:
        return v.b;
    case M::IfNot:
        return !v.b;
    case M::Equals:
        return v.i == c.threshold;
    case M::NotEqual:
        return v.i != c.threshold;
    case M::Greater:
        return v.i > c.threshold;
    case M::Less:
        return v.i < c.threshold;
    }
    return false;
}

// Takes the first transition, in file order, whose source and conditions fit, and at most one per
// call. With atEnd false, those marked exitTime are passed over; with atEnd true, both kinds can
// be taken.
bool Animator::TryTransitions(bool atEnd) {
    if (!_controller || !_clip) return false;
    for (auto& t : _controller->transitions) {
        if (t.exitTime && !atEnd) continue;
        if (!t.from.empty() && t.from != _clip->name) continue;
        bool ok = std::all_of(t.conditions.begin(), t.conditions.end(),
                              [&](const AnimatorCondition& c) { return Holds(c); });
        if (!ok) continue;
        // Suppose an any-source transition leads to "run" while speed is above 0. Without the test
        // below it would restart "run" each frame and the clip would never get past its beginning.
        bool usesTrigger = false;
        for (auto& c : t.conditions)
            if (_values[c.parameter].type == AnimatorParameterType::Trigger) usesTrigger = true;
        // From-any transitions do not restart the clip they lead to on every frame; a trigger may.
        if (t.from.empty() && t.to == _clip->name && !usesTrigger) continue;
        // Triggers are used up only here, by the transition taken; one that was passed over leaves
        // them set. Holds was true for each condition, so every name is in the map and the lookup
        // adds no entries.
        for (auto& c : t.conditions)
            if (auto& v = _values[c.parameter]; v.type == AnimatorParameterType::Trigger) v.b = false;
        Start(_controller->FindClip(t.to), 0);
        return true;
    }
    return false;
}

// Fires the events after from, up to and including to; from itself counts only with includeFrom.
// Leaving it out keeps steps from firing an event twice: with steps 0.4 to 0.5 and 0.5 to 0.6, an
// event at 0.5 fires in the first alone.
void Animator::FireEvents(float from, float to, bool includeFrom) {
    if (!_clip || _clip->events().empty()) return;
    std::uint64_t serial = _serial;
    // Copy: a listener may add events to the clip.
    auto events = _clip->events();
    for (auto& e : events) {
        bool in = (includeFrom ? e.time >= from : e.time > from) && e.time <= to;
        if (!in) continue;
        // Copied because a callback may add or remove listeners, which would upset the loop. A
        // listener removed by an earlier one is therefore still called for this event.
        auto listeners = _listeners;
        for (auto& l : listeners)
            if (l.onEvent && l.function == e.functionName)
                Scene::Guard("animation event " + e.functionName, [&] { l.onEvent(e); });
        // The remaining events belong to the clip that was left, so they are dropped. The other
        // listeners of the current event have still been called.
        if (_serial != serial) return; // a listener switched clips
    }
}

void Animator::RaiseClipEnd() {
    // The name is copied since a listener may replace the controller and so free the clip before
    // the next listener is called.
    std::string name = _clip->name;
    auto listeners = _listeners;
    for (auto& l : listeners)
        if (l.onEnd) Scene::Guard("animation clip end " + name, [&] { l.onEnd(name); });
}

void Animator::Advance(float dt) {
    if (!_controller) return;
    if (!_clip) Start(_controller->FindClip(_controller->defaultClip), 0);
    // Runs before time moves, so a parameter set since the last frame acts now and this frame's dt
    // is spent in the new clip.
    TryTransitions(false);
    dt *= _speed;
    // Clips do not play backwards: a negative speed holds the clip where it is.
    if (dt < 0) dt = 0;
    // Taken after the transitions above, so from here on a difference means that a listener
    // switched clips.
    std::uint64_t serial = _serial;
    float len = _clip->length;
    // True only for the first step after Start, so that an event at the starting time, such as 0,
    // is not missed.
    bool include = _fresh;
    _fresh = false;
    float from = _time;
    bool reachedEnd = false;
    if (_ended) {
        // A finished one-shot clip holds its last frame.
    } else if (!_clip->loop || len <= 0) {
        // Looping clips of zero length also come this way, since the loop below would never finish
        // for them. Min stops the time at the end: with length 1, time 0.9 and dt 0.3 it becomes
        // 1, and events up to 1 fire before the end is raised.
        _time = Mathf::Min(len, _time + dt);
        FireEvents(from, _time, include);
        // The new clip has its own start time, so the rest of the bookkeeping for the old one is
        // skipped and the new clip is sampled instead.
        if (_serial != serial) goto apply;
        if (_time >= len) {
            _ended = true;
            reachedEnd = true;
            RaiseClipEnd();
            if (_serial != serial) goto apply;
        }
    } else {
        // The cap below keeps the place within the cycle: with length 1, a t of 100.3 becomes 7.3,
        // so seven ends are raised and the clip stands at 0.3.
        float t = _time + dt;
        // A step over many cycles reports a few of them, not thousands.
        if (t >= len * 8) t = len * 7 + std::fmod(t, len);
        // One pass per finished cycle. With length 1, from 0.8 and t 2.3, events fire after 0.8 up
        // to 1, then from 0 to 1, and the call after the loop covers 0 to 0.3. Two ends are
        // raised.
        while (t >= len) {
            FireEvents(from, len, include);
            if (_serial != serial) goto apply;
            reachedEnd = true;
            RaiseClipEnd();
            if (_serial != serial) goto apply;
            t -= len;
            from = 0;
            // After a wrap the new cycle begins at 0 and nothing has fired there yet, so an event
            // at time 0 must count again.
            include = true;
        }
        _time = t;
        FireEvents(from, _time, include);
        if (_serial != serial) goto apply;
    }
    // A finished one-shot tries these on each frame, so an exitTime transition can wait at the end
    // for its conditions to come true. A looping clip tries them only in frames where it wrapped.
    if (reachedEnd || _ended) TryTransitions(true);
apply:
    // Reads _clip and _time afresh, so after a switch it is the new clip's pose that is shown this
    // frame, not a last pose of the old one.
    _clip->Sample(transform(), _time);
}

void Animator::OnEnable() {
    // Enabling again starts over from the default clip, but the parameters keep their values.
    if (_controller) Start(_controller->FindClip(_controller->defaultClip), 0);
}

void Animator::Update() {
    Advance(_unscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::Deserialize(const nlohmann::json& f) {
    RenderJson::Read(f, "unscaledTime", _unscaled);
    RenderJson::Read(f, "speed", _speed);
    // An absent "controller" leaves the present one in place.
    if (auto it = f.find("controller"); it != f.end()) {
        if (!it->is_string()) RenderJson::Bad("controller", "expected an asset path");
        // Load gets no error pointer, so a bad asset is logged and yields null. The Animator is
        // then left without a controller, and Advance returns at once.
        SetController(AnimatorController::Load(it->get<std::string>()));
    }
}

} // namespace Engine
