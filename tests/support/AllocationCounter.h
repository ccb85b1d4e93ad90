#pragma once
// Counts heap allocations made by the current thread while a scope lives, through the
// sanitizer's allocation hooks (the test preset builds with AddressSanitizer). Without the
// sanitizer there is nothing to count with: Available() is false and the count stays 0.
//
//   TestSupport::AllocationCounter count;
//   property.SetValue(3);
//   EXPECT_EQ(count.Allocations(), 0u);
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*,
                                                                            std::size_t),
                                                         void (*freeHook)(const volatile void*));
#endif

namespace TestSupport {

class AllocationCounter {
public:
    AllocationCounter() {
        Install();
        Slot() = 0;
        Counting() = true;
    }
    ~AllocationCounter() { Counting() = false; }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t Allocations() const { return Slot(); }
    static bool Available() {
#if defined(__SANITIZE_ADDRESS__)
        return true;
#else
        return false;
#endif
    }

private:
    static std::size_t& Slot() {
        static thread_local std::size_t n = 0;
        return n;
    }
    static bool& Counting() {
        static thread_local bool on = false;
        return on;
    }
    static void Install() {
#if defined(__SANITIZE_ADDRESS__)
        // The hooks cannot be removed, so they are installed once and only count while asked.
        static const int installed = __sanitizer_install_malloc_and_free_hooks(
            [](const volatile void*, std::size_t) {
                if (Counting()) ++Slot();
            },
            [](const volatile void*) {});
        (void)installed;
#endif
    }
};

} // namespace TestSupport
