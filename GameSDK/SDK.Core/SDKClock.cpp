/*
 * Reads the local time from a replaceable source, or from the device when none is set, and turns a
 * local date and time into text or a count of seconds. The conversions use only their argument, so
 * the mutex guards just the source.
 */
#include "GameSDK/SDK.Core/SDKClock.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace SDK::Core {

namespace {
std::mutex gMutex;
std::function<LocalDateTime()> gSource;

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March here, which puts the leap day last: January and February belong
    // to the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 becomes era 4 with doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
} // namespace

LocalDateTime SDKClock::LocalNow() {
    {
        std::lock_guard lock(gMutex);
        // The source runs with the mutex held, so it must not call LocalNow or SetSource itself.
        if (gSource) return gSource();
    }
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void SDKClock::SetSource(std::function<LocalDateTime()> source) {
    std::lock_guard lock(gMutex);
    gSource = std::move(source);
}

std::string SDKClock::DateKey(const LocalDateTime& t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", t.year, t.month, t.day);
    return buf;
}

std::string SDKClock::DateTimeText(const LocalDateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

std::int64_t SDKClock::LocalSecondsSinceEpoch(const LocalDateTime& t) {
    return DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) * 86400 +
           static_cast<std::int64_t>(t.hour) * 3600 + t.minute * 60 + t.second;
}

} // namespace SDK::Core
