#pragma once
// The UI form manager. Forms open in named groups with a depth (higher groups draw above lower
// ones); within a group the last opened or refocused form is on top.
//
// OpenUIForm(asset, group, priority, pauseCoveredUIForm, userData) returns the form's serial id
// at once and opens it on the next update of this component, requests in the order they were
// made: a closed instance of the same asset is reused, or the template instantiated (its root
// must carry a UIFormLogic); OnInit runs once per instance, OnOpen at every opening, then an
// OpenUIFormSuccessEventArgs (or, with the asset path in the message, OpenUIFormFailureEventArgs).
// With allowMultiInstance false an asset that is open or loading is not opened again (no id).
//
// After every change a group settles its forms from the top down: forms below one that pauses
// what it covers are covered and paused; below a form that does not, they are covered but keep
// running; the top form is revealed. A form just opened is resumed and revealed right after its
// OnOpen, and again whenever a form that paused or covered it closes. CloseUIGroup closes the
// group's forms and cancels the opens still pending in it.
//
// Depth reaches the drawing through the depth applier (the UI canvas sets it), called with the
// form's root and its SortingOrder whenever that changes.
#include "Engine/Scene/WeakRef.h"
#include "Framework/Base/FrameworkComponent.h"
#include "Framework/Base/UserData.h"
#include "Framework/Event/GameEventArgs.h"
#include "Framework/Resource/AssetSource.h"
#include "Framework/UI/UIFormLogic.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Framework {

class OpenUIFormSuccessEventArgs : public GameEvent<OpenUIFormSuccessEventArgs> {
public:
    int SerialId = 0;
    Engine::WeakRef<UIFormLogic> UIForm;
    float Duration = 0;
    UserData userData;
    void Clear() override {
        SerialId = 0;
        UIForm.Reset();
        Duration = 0;
        userData = {};
    }
};

class OpenUIFormFailureEventArgs : public GameEvent<OpenUIFormFailureEventArgs> {
public:
    int SerialId = 0;
    std::string UIFormAssetName;
    std::string UIGroupName;
    bool PauseCoveredUIForm = false;
    std::string ErrorMessage;
    UserData userData;
    void Clear() override {
        SerialId = 0;
        UIFormAssetName.clear();
        UIGroupName.clear();
        PauseCoveredUIForm = false;
        ErrorMessage.clear();
        userData = {};
    }
};

class UIGroup {
public:
    const std::string& Name() const { return _name; }
    int Depth() const { return _depth; }
    std::size_t UIFormCount() const { return _forms.size(); }
    // The top form, or null.
    UIFormLogic* CurrentUIForm() const;
    // Top first.
    std::vector<UIFormLogic*> GetAllUIForms() const;
    bool HasUIForm(int serialId) const;
    bool HasUIForm(const std::string& assetName) const;
    UIFormLogic* GetUIForm(const std::string& assetName) const;
    Engine::Transform* Root() const;

private:
    friend class UIComponent;
    std::string _name;
    int _depth = 0;
    std::vector<Engine::WeakRef<UIFormLogic>> _forms; // top first
    Engine::WeakRef<Engine::GameObject> _root;
};

class UIComponent : public FrameworkComponent {
public:
    using DepthApplier = std::function<void(Engine::GameObject* formRoot, int sortingOrder)>;

    UIComponent();
    ~UIComponent() override;

    bool AddUIGroup(const std::string& name, int depth = 0);
    bool HasUIGroup(const std::string& name) const;
    UIGroup* GetUIGroup(const std::string& name) const;
    std::vector<UIGroup*> GetAllUIGroups() const;
    void SetUIGroupDepth(const std::string& name, int depth);

    std::optional<int> OpenUIForm(const std::string& assetName, const std::string& groupName,
                                  int priority = 0, bool pauseCoveredUIForm = false, UserData userData = {},
                                  bool allowMultiInstance = true);

    bool IsLoadingUIForm(int serialId) const;
    bool IsLoadingUIForm(const std::string& assetName) const;
    bool HasUIForm(int serialId) const;
    bool HasUIForm(const std::string& assetName) const;
    UIFormLogic* GetUIForm(int serialId) const;
    UIFormLogic* GetUIForm(const std::string& assetName) const;
    std::vector<UIFormLogic*> GetAllLoadedUIForms() const;

    // A form still loading is cancelled. False (logged) when the id is neither open nor loading.
    bool CloseUIForm(int serialId, const UserData& userData = {});
    bool CloseUIForm(UIFormLogic* form, const UserData& userData = {});
    void CloseAllLoadedUIForms(const UserData& userData = {});
    void CloseAllLoadingUIForms();
    void CloseUIGroup(const std::string& groupName, const UserData& userData = {});
    // Brings an open form to the top of its group.
    void RefocusUIForm(UIFormLogic* form, const UserData& userData = {});

    void SetInstantiator(TemplateInstantiator instantiator) { _instantiate = std::move(instantiator); }
    // Where the group roots (and so the form instances) sit; the UI canvas root once there is one.
    void SetInstanceRoot(Engine::Transform* root);
    void SetDepthApplier(DepthApplier applier) { _applyDepth = std::move(applier); }
    // Closed instances kept for reuse.
    std::size_t UnusedInstanceCount() const;

    void FrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

private:
    struct OpenRequest {
        int serialId;
        std::string asset;
        std::string group;
        int priority;
        bool pauseCovered;
        UserData userData;
        double startTime;
        bool cancelled = false;
    };
    struct Instance {
        Engine::WeakRef<Engine::GameObject> object;
        Engine::WeakRef<UIFormLogic> logic;
        std::string asset;
        bool used = false;
    };
    void Complete(OpenRequest& r);
    void Fail(const OpenRequest& r, const std::string& error);
    bool Close(UIFormLogic* form, bool isShutdown, const UserData& userData);
    void Refresh(UIGroup& group);
    OpenRequest* FindPending(int serialId);
    const OpenRequest* FindPending(int serialId) const;
    Engine::Transform* InstancesRoot();

    std::vector<std::unique_ptr<UIGroup>> _groups;
    std::vector<OpenRequest> _pending;
    std::vector<OpenRequest> _inFlight;
    std::vector<Instance> _instances;
    Engine::WeakRef<Engine::GameObject> _defaultRoot;
    Engine::WeakRef<Engine::Transform> _instanceRoot;
    TemplateInstantiator _instantiate;
    DepthApplier _applyDepth;
    int _nextSerialId = 1;
};

} // namespace Framework
