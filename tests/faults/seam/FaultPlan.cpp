#include "FaultPlan.h"

namespace faults {
namespace {

// Test programs make their file calls from one thread; plain globals will do.
std::vector<std::string> calls;
constexpr std::size_t kNever = static_cast<std::size_t>(-1);
std::size_t failing = kNever;

}  // namespace

void Reset() {
    calls.clear();
    failing = kNever;
}

void FailCall(std::size_t index) {
    failing = index;
}

const std::vector<std::string>& Calls() {
    return calls;
}

bool Injected() {
    return failing != kNever && calls.size() > failing;
}

std::string InjectedMark(const std::string& call) {
    return " (injected into " + call + ")";
}

bool NextCallFails(const char* name) {
    calls.emplace_back(name);
    return calls.size() - 1 == failing;
}

}  // namespace faults
