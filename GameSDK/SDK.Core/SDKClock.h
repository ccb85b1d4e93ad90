#pragma once
// The SDK's wall clock: the device's local date and time, for daily counters, event stamps and
// the start-up report. Tests replace the source to step across a date change.
#include <cstdint>
#include <functional>
#include <string>

namespace SDK::Core {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

class SDKClock {
public:
    static LocalDateTime LocalNow();
    // Null goes back to the device clock.
    static void SetSource(std::function<LocalDateTime()> source);

    // "yyyyMMdd".
    static std::string DateKey(const LocalDateTime& t);
    // "yyyy-MM-dd HH:mm:ss", the SDK's text of a local date and time.
    static std::string DateTimeText(const LocalDateTime& t);
    // Whole seconds from 1970-01-01 00:00 to t, both on the local clock (Unix time plus the local
    // offset from UTC).
    static std::int64_t LocalSecondsSinceEpoch(const LocalDateTime& t);
};

} // namespace SDK::Core
