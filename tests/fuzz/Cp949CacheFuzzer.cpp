// The exchange formats' remembering codec against the layer's codec it stands in front
// of: the same text, the same bytes, the same refusals, for any input, also
// after the cache has seen other inputs.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "Cp949.h"
#include "Cp949Cache.h"
#include "Require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One cache for the whole run, so that what one input taught it is tried on the next.
    static Cp949Cache cache;
    const auto field = std::make_unique<char[]>(size);
    if (size > 0) std::memcpy(field.get(), data, size);

    bool valid = false;
    const std::string text = cache.Decode(field.get(), size, valid);
    const std::string expected = DecodeCp949(field.get(), size);
    Require(text == expected, "decoding as the codec does");
    Require(valid == (expected.find("\xEF\xBF\xBD") == std::string::npos),
            "invalid exactly when a byte was replaced");

    const std::string_view typed(field.get(), size);
    Require(cache.Encode(typed) == EncodeCp949(typed), "encoding as the codec does");
    return 0;
}
