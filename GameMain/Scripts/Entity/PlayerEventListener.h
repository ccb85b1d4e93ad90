#pragma once
// The player's arrival and death as the field's pieces hear them: subscribed when a piece shows,
// unsubscribed when it hides.
#include <functional>

namespace RunTime {

class PlayerEventListener {
public:
    void Listen(std::function<void()> onEnter, std::function<void()> onDeath);
    void Stop();

private:
    int _enter = 0;
    int _death = 0;
};

} // namespace RunTime
