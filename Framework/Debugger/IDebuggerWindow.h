#pragma once
// A window of the in-game debugger: a small tool page (change the language, show a log, ...)
// that the debugger enters, updates every frame and draws while it is open, and leaves. A window
// draws through IDebuggerGui, the few immediate-mode controls the debugger offers; the debugger
// (or a test) passes one in each frame and reports a clicked button by its Button call returning
// true. Windows are registered with the debugger by path; a window no code registers stays
// unseen.
#include "Engine/Core/Vector2.h"
#include <string>

namespace Framework {

class IDebuggerGui {
public:
    virtual ~IDebuggerGui() = default;
    // A scroll view around the controls up to EndScrollView; position is kept by the window.
    virtual void BeginScrollView(Engine::Vector2& position) = 0;
    virtual void EndScrollView() = 0;
    // A framed group with a title line (rich text: "<b>...</b>" is bold).
    virtual void BeginBox(const std::string& title) = 0;
    virtual void EndBox() = 0;
    // True on the frame the button is clicked.
    virtual bool Button(const std::string& label) = 0;
};

class IDebuggerWindow {
public:
    virtual ~IDebuggerWindow() = default;
    virtual void Initialize() {}
    virtual void Shutdown() {}
    virtual void OnEnter() {}
    virtual void OnLeave() {}
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {}
    virtual void OnDraw(IDebuggerGui& gui) = 0;
};

} // namespace Framework
