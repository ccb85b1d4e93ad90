#pragma once
// The phone screens the layout tests look at: a tall phone, a smaller one at the same aspect, and
// a notched one whose safe area ("x,y,w,h" in pixels, y from the bottom) is shorter than the design.
namespace TestSupport {

struct PhoneScreen {
    int width, height;
    const char* safeArea;
    const char* name;
};
inline constexpr PhoneScreen kPhones[] = {
    {720, 1440, "", "720x1440"}, {540, 1080, "", "540x1080"}, {720, 1440, "0,48,720,1320", "720x1440_notch"}};

} // namespace TestSupport
