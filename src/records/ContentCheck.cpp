// XXH3 from the xxHash library: a checksum that keeps pace with the memory,
// so taking it as the load reads costs the load next to nothing. Built in
// (header-only), which the Windows builds need too.
#include "ContentCheck.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

struct ContentCheck::State {
    XXH3_state_t xxh;
};

ContentCheck::ContentCheck() : state_(std::make_unique<State>()) {
    XXH3_64bits_reset(&state_->xxh);
}

ContentCheck::~ContentCheck() = default;

void ContentCheck::Add(const void* bytes, std::size_t size) {
    XXH3_64bits_update(&state_->xxh, bytes, size);
}

std::uint64_t ContentCheck::Value() const {
    return XXH3_64bits_digest(&state_->xxh);
}

std::uint64_t ContentCheck::Of(const void* bytes, std::size_t size) {
    return XXH3_64bits(bytes, size);
}
