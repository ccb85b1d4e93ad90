#pragma once
// The play of the props-lead levels: once the player has walked in, play stops and the lead points
// at the golden key or gem chest nearest to the start door; the tap on the pointer goes on to the
// HUD below, so the player walks there, and play resumes. A map without such an object is played
// without the lead.
#include "Engine/Core/Vector3.h"
#include "GameMain/Scripts/FsmState/GameMode/PlayGameState.h"
#include "GameMain/Scripts/UI/LeadForm.h"
#include <any>
#include <string>
#include <vector>

namespace RunTime {

class PropsLeadState : public PlayGameState {
public:
    // Viewport (0..1) to the 720 x 1440 canvas, origin at its centre.
    static Engine::Vector3 ViewportToCanvas(const Engine::Vector3& viewport);
    // Puts the lead's click area and finger on the canvas point p and its text beside it, toward
    // the centre.
    static void PlaceLead(LeadForm::LeadData& lead, const Engine::Vector3& p);
    // Index of the position nearest to door (the first on equal distances), or -1 for none.
    static int Nearest(const std::vector<Engine::Vector3>& positions, const Engine::Vector3& door);

protected:
    void OnEnter(GameModeFsm& fsm) override;
    void OnLeave(GameModeFsm& fsm, bool isShutdown) override;
    void OnPlayerEnterEvent() override;

private:
    void ThroughClick();
    void RecoverGame();

    std::any _nleadData;
    bool _finishLead = false;
};

} // namespace RunTime
