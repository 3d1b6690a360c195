#include "DatedName.h"

namespace {

// Saves and the start run on threads of their own, and two may name a file
// at once: each takes its own broken-down time, never the one that
// std::localtime shares among all threads.
bool LocalTime(std::time_t when, std::tm& local) {
#if defined(_WIN32)
    return localtime_s(&local, &when) == 0;
#elif defined(__unix__) || defined(__APPLE__)
    return localtime_r(&when, &local) != nullptr;
#else
#error "No thread-safe local time for this system"
#endif
}

}  // namespace

std::string DatedName(const std::string& prefix, std::time_t when, int attempt) {
    char stamp[32] = {};
    std::tm local{};
    if (LocalTime(when, local)) std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
    std::string name = prefix + stamp;
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return name;
}
