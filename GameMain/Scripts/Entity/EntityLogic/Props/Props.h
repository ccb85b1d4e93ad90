#pragma once
// Base of the small entities that are not part of the map: gems, life balls and ejected shells.
#include "Framework/Entity/EntityLogic.h"

namespace RunTime {

class Props : public Framework::EntityLogic {
protected:
    Props() = default;
};

} // namespace RunTime
