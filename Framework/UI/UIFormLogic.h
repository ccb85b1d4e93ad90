#pragma once
// Base of every form's behaviour (menu, HUD, dialogs). The logic is a component on the root of
// the form's template, so a form template names its logic class among its components. The UI
// manager calls OnInit once per form instance (closed instances are reused), OnOpen at every
// opening, OnClose at every closing, OnRecycle once the closed instance is kept for reuse, and the
// pause, cover and depth callbacks as forms open and close above it. OnUpdate runs once a frame
// while the form is open and not paused.
//
// SortingOrder() is the number the form's root canvas should draw at: group depth x 10000 +
// depth in group x 100 (the top form of a group has the highest depth in group).
#include "Engine/Scene/Behaviour.h"
#include "Framework/Base/UserData.h"
#include <string>

namespace Framework {

class UIGroup;

class UIFormLogic : public Engine::Behaviour {
public:
    static constexpr int kGroupDepthFactor = 10000;
    static constexpr int kFormDepthFactor = 100;

    int SerialId() const { return _serialId; }
    const std::string& UIFormAssetName() const { return _assetName; }
    UIGroup* Group() const { return _group; }
    int DepthInUIGroup() const { return _depthInGroup; }
    int SortingOrder() const;
    bool PauseCoveredUIForm() const { return _pauseCovered; }
    // Open now (between OnOpen and OnClose).
    bool Available() const { return _available; }
    bool IsPaused() const { return _paused; }
    bool IsCovered() const { return _covered; }
    bool WantsUpdate() const override { return false; }

protected:
    friend class UIComponent;
    virtual void OnInit(const UserData& userData) {}
    virtual void OnRecycle() {}
    virtual void OnOpen(const UserData& userData) {}
    virtual void OnClose(bool isShutdown, const UserData& userData) {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnCover() {}
    virtual void OnReveal() {}
    virtual void OnRefocus(const UserData& userData) {}
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {}
    virtual void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {}

private:
    int _serialId = 0;
    std::string _assetName;
    UIGroup* _group = nullptr;
    int _depthInGroup = 0;
    int _appliedGroupDepth = -1;
    bool _pauseCovered = false;
    bool _available = false;
    bool _paused = false;
    bool _covered = false;
    bool _initialized = false;
};

} // namespace Framework
