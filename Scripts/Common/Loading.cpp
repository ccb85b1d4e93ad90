/*
 * Start empties the bar and fixes the time window, then Update fills the bar by the share of the
 * window elapsed until the first frame at or past its end, where _done latches so the scene
 * request is made just once.
 */
#include "Scripts/Common/Loading.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Image.h"

void Loading::Start() {
    if (Engine::Transform* t = transform()->Find("bg/progress/per")) _per = t->GetComponent<Engine::Image>();
    if (_per) _per->SetFillAmount(0);
    // The screen also dropped to the lowest quality level; this renderer has only one.
    m_startTime = Engine::Time::time();
    m_loadEndTime = m_startTime + LOADING_TIME;
}

void Loading::Update() {
    if (_done) return;
    float now = Engine::Time::time();
    if (now < m_loadEndTime) {
        // With a 5 second window, 2 seconds in gives 0.4.
        if (_per) _per->SetFillAmount((now - m_startTime) / LOADING_TIME);
        return;
    }
    _done = true;
    if (_per) _per->SetFillAmount(1);
    if (SceneLoader)
        SceneLoader(1);
    else
        Engine::Debug::LogWarning("Loading: no scene list to load scene 1 from");
}
