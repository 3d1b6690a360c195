/*
 * Turns a text's pattern in the chosen language into the finished message, in one pass that copies
 * bytes and swaps each {N} for its value.
 */
#include "Messages.h"

#include <vector>

std::string Messages::operator()(Text text, std::initializer_list<TextValue> values) const {
    const std::string_view pattern =
        language_ == Language::Korean ? KoreanText(text) : EnglishText(text);
    const std::vector<TextValue> given(values);
    std::string result;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        // {N}, a single digit: no text has ten values.
        if (pattern[at] == '{' && at + 2 < pattern.size() && pattern[at + 2] == '}' &&
            pattern[at + 1] >= '0' && pattern[at + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[at + 1] - '0');
            // Without a value the placeholder vanishes; an inserted value is not scanned again, so
            // a file named {1} shows as it is.
            if (index < given.size()) result += given[index].text;
            at += 2;
            continue;
        }
        result += pattern[at];
    }
    return result;
}
