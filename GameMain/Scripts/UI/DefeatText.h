#pragma once
// The "defeat" banner: flashes by switching its two child objects.
#include "GameMain/Scripts/UI/BannerText.h"

namespace RunTime {

class DefeatText : public BannerText {
protected:
    void ShowLook(bool white) override;
};

} // namespace RunTime
