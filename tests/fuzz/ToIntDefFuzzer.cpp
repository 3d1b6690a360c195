// Any text through AnsiString::ToIntDef, against an independent reading of
// the integer rules (IntTextOracle): never a crash, always the same answer.
#include <cstdint>
#include <cstdio>
#include <string>

#include "AnsiString.h"
#include "IntTextOracle.h"
#include "Require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<int> value = IntTextValue(text);
    // Two defaults, so a valid text whose value equals one of them still shows.
    for (const int fallback : {0, 1}) {
        const int got = AnsiString(text).ToIntDef(fallback);
        if (got != value.value_or(fallback)) {
            std::fprintf(stderr, "ToIntDef(%d) gave %d, the rules %s %d\n", fallback, got,
                         value ? "give" : "fall back to", value.value_or(fallback));
        }
        Require(got == value.value_or(fallback), "ToIntDef agrees with the rules");
    }
    return 0;
}
