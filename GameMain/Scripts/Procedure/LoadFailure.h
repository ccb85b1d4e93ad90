#pragma once
// What the game does when something it must load does not arrive: the failure is logged with the
// asset it names and shown to the player, and nothing waits behind a cover for ever. During
// start-up (tables, skins) the game cannot go on: the message is shown natively and the process
// quits with a failure status. In play (a level's map, style, entities or camera) the cover is
// lifted and the message dialog tells the player.
#include <functional>
#include <string>

namespace RunTime {

class LoadFailure {
public:
    // Shows a start-up failure where no form can be shown (the boot sets it for a windowed run).
    using NativePresenter = std::function<void(const std::string& message)>;

    static void StartupFailed(const std::string& message);
    static void LevelLoadFailed(const std::string& message);

    // The first start-up failure of this run, empty when there was none.
    static const std::string& StartupError() { return s_StartupError; }
    static void SetNativePresenter(NativePresenter presenter) { s_Presenter = std::move(presenter); }
    // A new run (the tests boot the game more than once per process).
    static void Reset();

private:
    static inline std::string s_StartupError;
    static inline NativePresenter s_Presenter;
};

} // namespace RunTime
