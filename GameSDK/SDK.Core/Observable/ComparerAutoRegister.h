#pragma once
// Installs the equality rules of the SDK's observable value types, once, before the first scene:
// exact equality for integers, floating-point numbers and strings; for 2D, 3D and 4D vectors and
// colours, equal when the summed squared difference is below the single-precision square of 1e-5;
// 32-bit colours byte by byte; boxes by centre and extents; rectangles exactly; quaternions when
// their dot product exceeds 0.999999 (so q and -q differ); integer vectors, boxes, ranges and
// rectangles field by field. bool, enumerations and other types keep the default rule (their own
// ==, or field by field).
namespace SDK::Core {

class ComparerAutoRegister {
public:
    static void AutoRegister();
};

} // namespace SDK::Core
