#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Which file call fails next, for programs linked with the fault-injecting
// file layer (records_faulty). Only calls whose failure the load or the save
// must handle are counted: opening, creating, sizing, reading, writing,
// flushing, syncing, setting permissions, closing, replacing.
namespace faults {

// Forgets the calls made so far and disarms the fault.
void Reset();
// Makes the call numbered `index` after the last Reset (0: the first) fail.
void FailCall(std::size_t index);
// The names of the counted calls since the last Reset, in order ("Write", ...).
const std::vector<std::string>& Calls();
// Whether the armed fault has been injected.
bool Injected();

// What the reason of a failure injected into `call` ends with, so that a test
// can tell which failure a reason reports.
std::string InjectedMark(const std::string& call);

// Asked by the fault-injecting file layer at every counted call.
bool NextCallFails(const char* name);

}  // namespace faults
