#pragma once
// Installs the equality rules of the SDK's observable value types, once, before the first scene:
// exact equality for integers, floating-point numbers and strings; for vectors and colours, equal
// when the summed squared difference is below the single-precision square of 1e-5; boxes by
// centre and extents; rectangles exactly; quaternions when their dot product exceeds 0.999999
// (so q and -q differ). bool, enumerations and other types keep their own ==.
namespace SDK::Core {

class ComparerAutoRegister {
public:
    static void AutoRegister();
};

} // namespace SDK::Core
