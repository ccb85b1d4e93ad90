#pragma once
// A guard's field of view as its states see it: the fan of rays of the view cone, the short wait
// before an alerted guard may fire, and the reach of the cone. EnemyFov is the one implementation.
#include <functional>

namespace RunTime {

class IFov {
public:
    virtual ~IFov() = default;
    // Calls callback once after this many seconds of game time; a new call replaces a pending one.
    virtual void TargetDetected(float seconds, std::function<void()> callback) = 0;
    // True when one ray of the cone, cast on layerMask, first hits the player.
    virtual bool RayCheckPlayer(int layerMask) = 0;
    virtual float CheckRange() const = 0;
};

} // namespace RunTime
