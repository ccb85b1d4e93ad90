#pragma once
// The "all enemies cleared" banner: flashes by switching its two pictures (children 0 and 1).
#include "GameMain/Scripts/UI/BannerText.h"

namespace Engine {
class Image;
}

namespace RunTime {

class ClearEnemyText : public BannerText {
protected:
    void ShowLook(bool white) override;

private:
    Engine::Image* Render(int child) const;
};

} // namespace RunTime
