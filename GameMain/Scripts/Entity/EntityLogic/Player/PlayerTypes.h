#pragma once
// Registers the player's and the level camera's classes in the closed registries: the entity
// logic of the player, the tutorial player, the skin body and the level camera, and the camera
// rig component that the camera template names.
namespace RunTime {

class PlayerTypes {
public:
    // Safe to call more than once.
    static void Register();
};

} // namespace RunTime
