#pragma once

#include <chrono>

// The file layer of the slow-file tests: every read and every write of a
// stream takes at least this long, as on a slow disk or a network folder.
// Zero, the start, is the real layer's speed.
void SetFileDelay(std::chrono::milliseconds perCall);
