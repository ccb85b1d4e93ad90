/*
 * Opens, stacks and closes UI forms, each group keeping a list of its forms from top to bottom.
 * OpenUIForm queues a request; FrameworkUpdate passes it to Complete, which reuses or creates an
 * instance, puts the form at the front of its group and calls Refresh. Refresh derives depth,
 * cover and pause from the list order alone, so a change to that order outside shutdown must be
 * followed by it. Closing hides a form and keeps its instance for the next open of the same asset.
 * Form callbacks can re-enter this class, which is why loops walk copies and check _available
 * again.
 */
#include "Framework/UI/UIComponent.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Framework/Event/EventComponent.h"
#include <algorithm>

namespace Framework {

int UIFormLogic::SortingOrder() const {
    // The group weighs in through its own factor: group depth 2 and form depth 3 give 2 *
    // kGroupDepthFactor + 3 * kFormDepthFactor. A form without a group counts as group depth 0.
    return (_group ? _group->Depth() : 0) * kGroupDepthFactor + _depthInGroup * kFormDepthFactor;
}

UIFormLogic* UIGroup::CurrentUIForm() const {
    // The list runs from the top down, so the first living entry is the current form. Destroyed
    // forms leave empty references behind until Refresh removes them.
    for (auto& f : _forms)
        if (f) return f.Get();
    return nullptr;
}

std::vector<UIFormLogic*> UIGroup::GetAllUIForms() const {
    std::vector<UIFormLogic*> out;
    for (auto& f : _forms)
        if (f) out.push_back(f.Get());
    return out;
}

bool UIGroup::HasUIForm(int serialId) const {
    return std::any_of(_forms.begin(), _forms.end(), [&](auto& f) { return f && f->SerialId() == serialId; });
}

bool UIGroup::HasUIForm(const std::string& asset) const {
    return GetUIForm(asset) != nullptr;
}

UIFormLogic* UIGroup::GetUIForm(const std::string& asset) const {
    for (auto& f : _forms)
        if (f && f->UIFormAssetName() == asset) return f.Get();
    return nullptr;
}

Engine::Transform* UIGroup::Root() const {
    return _root ? _root->transform() : nullptr;
}

UIComponent::UIComponent() : _instantiate(DefaultTemplateInstantiator()) {}
UIComponent::~UIComponent() = default;

Engine::Transform* UIComponent::InstancesRoot() {
    // A root that was set wins. Otherwise a default one is created on first need under this
    // component and reused, and without a game object there is none, so callers must handle null.
    if (_instanceRoot) return _instanceRoot.Get();
    if (!_defaultRoot && gameObject())
        _defaultRoot = gameObject()->scene()->CreateGameObject("UI Form Instances", transform());
    return _defaultRoot ? _defaultRoot->transform() : nullptr;
}

void UIComponent::SetInstanceRoot(Engine::Transform* root) {
    _instanceRoot = root;
    // Asked again after the assignment, so passing null moves the groups back under the default
    // root.
    Engine::Transform* at = InstancesRoot();
    for (auto& g : _groups)
        if (g->_root && at) g->_root->transform()->SetParent(at, false);
}

bool UIComponent::AddUIGroup(const std::string& name, int depth) {
    if (HasUIGroup(name)) return false;
    auto g = std::make_unique<UIGroup>();
    g->_name = name;
    g->_depth = depth;
    if (Engine::Transform* at = InstancesRoot())
        g->_root = gameObject()->scene()->CreateGameObject("UI Group - " + name, at);
    _groups.push_back(std::move(g));
    return true;
}

bool UIComponent::HasUIGroup(const std::string& name) const {
    return GetUIGroup(name) != nullptr;
}

UIGroup* UIComponent::GetUIGroup(const std::string& name) const {
    for (auto& g : _groups)
        if (g->_name == name) return g.get();
    return nullptr;
}

std::vector<UIGroup*> UIComponent::GetAllUIGroups() const {
    std::vector<UIGroup*> out;
    for (auto& g : _groups)
        out.push_back(g.get());
    return out;
}

void UIComponent::SetUIGroupDepth(const std::string& name, int depth) {
    // Refresh compares the group depth each form last received with the new one, so the forms are
    // told even though their places within the group stay the same.
    if (UIGroup* g = GetUIGroup(name); g && g->_depth != depth) {
        g->_depth = depth;
        Refresh(*g);
    }
}

std::optional<int> UIComponent::OpenUIForm(const std::string& asset, const std::string& group, int priority,
                                           bool pauseCovered, UserData userData, bool allowMultiInstance) {
    // Refuses an asset that is queued, being worked through in this update or open in any group,
    // not just the one asked for. No serial id is used up then.
    if (!allowMultiInstance && (IsLoadingUIForm(asset) || HasUIForm(asset))) return std::nullopt;
    int id = _nextSerialId++;
    // The time stamp is taken when queueing, so the Duration in the success event includes the
    // wait for the next update.
    _pending.push_back({id, asset, group, priority, pauseCovered, std::move(userData),
                        Engine::Time::realtimeSinceStartupAsDouble()});
    return id;
}

UIComponent::OpenRequest* UIComponent::FindPending(int serialId) {
    // Looks through both the waiting queue and the batch being completed. The pointer goes into a
    // vector that later opens may reallocate, so use it at once and do not keep it.
    for (auto& r : _pending)
        if (r.serialId == serialId && !r.cancelled) return &r;
    for (auto& r : _inFlight)
        if (r.serialId == serialId && !r.cancelled) return &r;
    return nullptr;
}

const UIComponent::OpenRequest* UIComponent::FindPending(int serialId) const {
    return const_cast<UIComponent*>(this)->FindPending(serialId);
}

bool UIComponent::IsLoadingUIForm(int serialId) const {
    return FindPending(serialId) != nullptr;
}

bool UIComponent::IsLoadingUIForm(const std::string& asset) const {
    auto match = [&](const OpenRequest& r) { return !r.cancelled && r.asset == asset; };
    return std::any_of(_pending.begin(), _pending.end(), match) ||
           std::any_of(_inFlight.begin(), _inFlight.end(), match);
}

bool UIComponent::HasUIForm(int serialId) const {
    return GetUIForm(serialId) != nullptr;
}
bool UIComponent::HasUIForm(const std::string& asset) const {
    return GetUIForm(asset) != nullptr;
}

UIFormLogic* UIComponent::GetUIForm(int serialId) const {
    for (auto& g : _groups)
        for (auto& f : g->_forms)
            if (f && f->SerialId() == serialId) return f.Get();
    return nullptr;
}

UIFormLogic* UIComponent::GetUIForm(const std::string& asset) const {
    for (auto& g : _groups)
        if (UIFormLogic* f = g->GetUIForm(asset)) return f;
    return nullptr;
}

std::vector<UIFormLogic*> UIComponent::GetAllLoadedUIForms() const {
    std::vector<UIFormLogic*> out;
    for (auto& g : _groups)
        for (auto* f : g->GetAllUIForms())
            out.push_back(f);
    return out;
}

std::size_t UIComponent::UnusedInstanceCount() const {
    std::size_t n = 0;
    // Adds the condition as 0 or 1; instances whose object has been destroyed are left out.
    for (auto& i : _instances)
        n += !i.used && i.object;
    return n;
}

void UIComponent::Fail(const OpenRequest& r, const std::string& error) {
    std::string message = error.find(r.asset) != std::string::npos ? error : r.asset + ": " + error;
    Engine::Debug::LogError("Open UI form " + std::to_string(r.serialId) + " failed: " + message);
    // The failure is logged in any case, but sent as an event only if this game object has an
    // event component.
    if (auto* events = gameObject() ? gameObject()->GetComponent<EventComponent>() : nullptr) {
        auto* e = ReferencePool::Acquire<OpenUIFormFailureEventArgs>();
        e->SerialId = r.serialId;
        e->UIFormAssetName = r.asset;
        e->UIGroupName = r.group;
        e->PauseCoveredUIForm = r.pauseCovered;
        e->ErrorMessage = message;
        e->userData = r.userData;
        events->Fire(this, e);
    }
}

void UIComponent::Complete(OpenRequest& r) {
    UIGroup* group = GetUIGroup(r.group);
    if (!group) return Fail(r, "UI group '" + r.group + "' does not exist");
    Instance* instance = nullptr;
    for (auto& i : _instances)
        if (!i.used && i.object && i.logic && i.asset == r.asset) {
            instance = &i;
            break;
        }
    if (!instance) {
        std::string error;
        Engine::GameObject* go = _instantiate ? _instantiate(r.asset, group->Root(), &error) : nullptr;
        if (!go) return Fail(r, error.empty() ? "the template could not be instantiated" : error);
        auto* logic = go->GetComponent<UIFormLogic>();
        if (!logic) {
            // The object was just created and is in no list yet, so it is destroyed here rather
            // than left in the scene.
            Engine::Object::Destroy(go);
            return Fail(r, "the form template has no form logic");
        }
        // Has to come before the pointer below is taken, since erasing and appending both move the
        // elements.
        std::erase_if(_instances, [](const Instance& i) { return !i.object || !i.logic; });
        _instances.push_back({go, logic, r.asset, false});
        instance = &_instances.back();
    }
    instance->used = true;
    UIFormLogic* form = instance->logic.Get();
    Engine::GameObject* go = instance->object.Get();
    // A reused instance may still hang under the group that showed it last.
    if (Engine::Transform* root = group->Root(); root && go->transform()->parent() != root)
        go->transform()->SetParent(root, false);
    form->_serialId = r.serialId;
    form->_assetName = r.asset;
    form->_group = group;
    form->_pauseCovered = r.pauseCovered;
    // A new form counts as paused and covered until its group settles, so the settling right
    // after OnOpen resumes and reveals it (forms redo their per-show set-up in OnResume).
    form->_paused = true;
    form->_covered = true;
    form->_depthInGroup = 0;
    // Refresh hands out depths from 1 up, so 0 never matches and OnDepthChanged is called on every
    // open, for reused forms as well.
    form->_appliedGroupDepth = -1;
    // Once per instance, not per open: a reused form goes straight to OnOpen. The serial id, asset
    // name and group are already set when OnInit runs.
    if (!form->_initialized) {
        form->_initialized = true;
        Engine::Scene::Guard(go->name() + ".OnInit", [&] { form->OnInit(r.userData); });
    }
    go->SetActive(true);
    go->transform()->SetAsLastSibling();
    // Set before OnOpen, with the form already in the list, so a form can close itself from
    // OnOpen; CloseUIForm turns down one that is not available.
    form->_available = true;
    group->_forms.insert(group->_forms.begin(), Engine::WeakRef<UIFormLogic>(form));
    Engine::Scene::Guard(go->name() + ".OnOpen", [&] { form->OnOpen(r.userData); });
    Refresh(*group);
    if (auto* events = gameObject() ? gameObject()->GetComponent<EventComponent>() : nullptr) {
        auto* e = ReferencePool::Acquire<OpenUIFormSuccessEventArgs>();
        e->SerialId = r.serialId;
        e->UIForm = form;
        e->Duration = static_cast<float>(Engine::Time::realtimeSinceStartupAsDouble() - r.startTime);
        e->userData = r.userData;
        events->Fire(this, e);
    }
}

// Walks from the top down and calls back only on a change. Take A over B over C, where B pauses
// what it covers: A gets depth 3, runs and is revealed; B gets 2, is covered but keeps running; C
// gets 1 and is both covered and paused.
void UIComponent::Refresh(UIGroup& group) {
    // Destroyed forms go first, or the size taken below would count them and leave the top form
    // too high.
    std::erase_if(group._forms, [](auto& f) { return !f; });
    bool pause = false;
    bool cover = false;
    int depth = static_cast<int>(group._forms.size());
    // A callback may open the way to another Close or Refresh that edits the group's list, so the
    // walk uses a copy.
    auto forms = group._forms;
    for (auto& ref : forms) {
        UIFormLogic* f = ref.Get();
        // An earlier callback in this same walk may have closed or destroyed this form.
        if (!f || !f->_available) continue;
        int d = depth--;
        if (f->_depthInGroup != d || f->_appliedGroupDepth != group._depth) {
            // The new state is stored before the callback here and in the steps below, so a nested
            // Refresh sees it as done and does not repeat the call.
            f->_depthInGroup = d;
            f->_appliedGroupDepth = group._depth;
            Engine::Scene::Guard(f->name() + ".OnDepthChanged", [&] { f->OnDepthChanged(group._depth, d); });
            if (_applyDepth)
                Engine::Scene::Guard("UI depth", [&] { _applyDepth(f->gameObject(), f->SortingOrder()); });
        }
        // Some form above pauses what it covers. Cover comes before pause on the way down, and
        // resume before reveal on the way back.
        if (pause) {
            if (!f->_covered) {
                f->_covered = true;
                Engine::Scene::Guard(f->name() + ".OnCover", [&] { f->OnCover(); });
            }
            if (!f->_paused) {
                f->_paused = true;
                Engine::Scene::Guard(f->name() + ".OnPause", [&] { f->OnPause(); });
            }
            continue;
        }
        if (f->_paused) {
            f->_paused = false;
            Engine::Scene::Guard(f->name() + ".OnResume", [&] { f->OnResume(); });
        }
        // Raised after the form's own pause state is settled, so the flag affects only the forms
        // below it.
        if (f->_pauseCovered) pause = true;
        if (cover) {
            if (!f->_covered) {
                f->_covered = true;
                Engine::Scene::Guard(f->name() + ".OnCover", [&] { f->OnCover(); });
            }
        } else {
            if (f->_covered) {
                f->_covered = false;
                Engine::Scene::Guard(f->name() + ".OnReveal", [&] { f->OnReveal(); });
            }
            // Only the first available form gets here uncovered; every later one counts as
            // covered, whether or not it is paused.
            cover = true;
        }
    }
}

bool UIComponent::CloseUIForm(int serialId, const UserData& userData) {
    // A request that has not been completed has no form yet, so cancelling it runs no OnClose and
    // leaves userData unused.
    if (OpenRequest* r = FindPending(serialId)) {
        r->cancelled = true;
        return true;
    }
    UIFormLogic* form = GetUIForm(serialId);
    if (!form) {
        Engine::Debug::LogError("CloseUIForm: form " + std::to_string(serialId) + " is not open");
        return false;
    }
    return Close(form, false, userData);
}

bool UIComponent::CloseUIForm(UIFormLogic* form, const UserData& userData) {
    if (!form || !form->_available) {
        Engine::Debug::LogError("CloseUIForm: the form is not open");
        return false;
    }
    return Close(form, false, userData);
}

bool UIComponent::Close(UIFormLogic* form, bool isShutdown, const UserData& userData) {
    UIGroup* group = form->_group;
    if (!group) return false;
    auto at =
        std::find_if(group->_forms.begin(), group->_forms.end(), [&](auto& f) { return f.Get() == form; });
    if (at == group->_forms.end()) return false;
    // Out of the list and unavailable before OnClose runs. A second close from inside the callback
    // is then refused, and a nested Refresh no longer counts this form.
    group->_forms.erase(at);
    form->_available = false;
    Engine::GameObject* go = form->gameObject();
    Engine::WeakRef<UIFormLogic> alive(form);
    Engine::Scene::Guard(go->name() + ".OnClose", [&] { form->OnClose(isShutdown, userData); });
    // Lets the forms underneath resume and reveal. Shutdown skips it, as they are about to be
    // closed themselves.
    if (!isShutdown) Refresh(*group);
    // OnClose or a callback from Refresh may have destroyed the form, and everything below touches
    // it.
    if (!alive) return true;
    form->StopAllCoroutines();
    go->SetActive(false);
    // Cleared without callbacks: the form is hidden, and Complete sets both flags afresh on the
    // next open.
    form->_paused = false;
    form->_covered = false;
    Engine::Scene::Guard(go->name() + ".OnRecycle", [&] { form->OnRecycle(); });
    // Released last, so the instance cannot be picked for another open until OnRecycle is done
    // with it.
    for (auto& i : _instances)
        if (i.logic == form) i.used = false;
    return true;
}

void UIComponent::CloseAllLoadedUIForms(const UserData& userData) {
    // The list is a snapshot, and closing one form may close others through its callbacks, hence
    // the check. Each close refreshes the group, so a form underneath can resume just before its
    // own turn.
    for (auto* f : GetAllLoadedUIForms())
        if (f->_available) Close(f, false, userData);
}

void UIComponent::CloseAllLoadingUIForms() {
    for (auto& r : _pending)
        r.cancelled = true;
    for (auto& r : _inFlight)
        r.cancelled = true;
}

void UIComponent::CloseUIGroup(const std::string& groupName, const UserData& userData) {
    // Requests are matched by name before the group is looked up, so those for a group that does
    // not exist are cancelled too. The group itself stays.
    for (auto& r : _pending)
        if (r.group == groupName) r.cancelled = true;
    for (auto& r : _inFlight)
        if (r.group == groupName) r.cancelled = true;
    UIGroup* group = GetUIGroup(groupName);
    if (!group) return;
    for (auto* f : group->GetAllUIForms())
        if (f->_available) Close(f, false, userData);
}

void UIComponent::RefocusUIForm(UIFormLogic* form, const UserData& userData) {
    if (!form || !form->_available || !form->_group) return;
    UIGroup& group = *form->_group;
    auto at =
        std::find_if(group._forms.begin(), group._forms.end(), [&](auto& f) { return f.Get() == form; });
    if (at == group._forms.end()) return;
    group._forms.erase(at);
    // Moves the form to the front: refocusing C in A, B, C gives C, A, B with depths 3, 2, 1.
    // OnRefocus comes after Refresh, so the form is already resumed and revealed by then.
    group._forms.insert(group._forms.begin(), Engine::WeakRef<UIFormLogic>(form));
    form->transform()->SetAsLastSibling();
    Refresh(group);
    Engine::Scene::Guard(form->name() + ".OnRefocus", [&] { form->OnRefocus(userData); });
}

void UIComponent::FrameworkUpdate(float elapseSeconds, float realElapseSeconds) {
    // Kept in a member rather than a local, so closing or looking up a request still finds it
    // while the batch runs. Opens made by callbacks go to _pending and wait for the next update.
    _inFlight = std::move(_pending);
    _pending.clear();
    for (std::size_t i = 0; i < _inFlight.size(); ++i) {
        if (_inFlight[i].cancelled) continue;
        OpenRequest r = std::move(_inFlight[i]);
        // The request now lives in r. Marking the slot hides it from FindPending, so closing this
        // serial id from OnOpen reaches the form and not the spent request.
        _inFlight[i].cancelled = true;
        Complete(r);
    }
    _inFlight.clear();
    // Each group from its top form down to the first paused one.
    for (std::size_t g = 0; g < _groups.size(); ++g) {
        auto forms = _groups[g]->_forms;
        for (auto& ref : forms) {
            UIFormLogic* f = ref.Get();
            if (!f || !f->_available) continue;
            // Stopping is enough, since Refresh pauses every form below one that pauses what it
            // covers. Forms that are covered but not paused are still updated.
            if (f->_paused) break;
            Engine::Scene::Guard(f->name(), ".OnUpdate",
                                 [&] { f->OnUpdate(elapseSeconds, realElapseSeconds); });
        }
    }
}

void UIComponent::Shutdown() {
    CloseAllLoadingUIForms();
    _pending.clear();
    // Passes true for shutdown, so each OnClose can tell it apart from a normal close and no form
    // is resumed in between.
    for (auto* f : GetAllLoadedUIForms())
        if (f->_available) Close(f, true, {});
}

} // namespace Framework
