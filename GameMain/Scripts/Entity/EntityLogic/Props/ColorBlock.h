#pragma once
// A colour block scattered on the floor when a level is built, and the debris left where a wall
// or box broke. Both stay until the level's entities are hidden.
#include "Framework/Entity/EntityLogic.h"

namespace RunTime {

class ColorBlockData;

class ColorBlock : public Framework::EntityLogic {
protected:
    void OnShow(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;

private:
    ColorBlockData* colorBlockData = nullptr;
};

// Shown with the centre of the broken piece's cells as user data (a Vector2).
class BrokeBlock : public Framework::EntityLogic {
protected:
    void OnShow(const Framework::UserData& userData) override;
};

} // namespace RunTime
