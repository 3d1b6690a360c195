#include "DatedName.h"

std::string DatedName(const std::string& prefix, std::time_t when, int attempt) {
    char stamp[32] = {};
    // One thread only, so the shared result of localtime is safe here.
    if (const std::tm* local = std::localtime(&when)) {
        std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", local);
    }
    std::string name = prefix + stamp;
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return name;
}
