#include "CaptionSearch.h"

#include <optional>
#include <string>

#include "Cp949.h"
#include "ListRows.h"

namespace {

char FoldLatin(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `caption` begins with `prefix`, both in the same encoding. ASCII
// letters match either case. A byte outside ASCII matches only itself; in
// code page 949 the byte after it is the second half of the same character
// (and may look like an ASCII letter), so it too must match exactly.
// Comparing from the first byte keeps both texts' characters in step.
bool BeginsWith(std::string_view caption, std::string_view prefix, bool cp949) {
    if (caption.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const auto byte = static_cast<unsigned char>(prefix[i]);
        if (byte < 0x80) {
            if (FoldLatin(caption[i]) != FoldLatin(prefix[i])) return false;
            continue;
        }
        if (caption[i] != prefix[i]) return false;
        if (cp949 && i + 1 < prefix.size()) {
            ++i;
            if (caption[i] != prefix[i]) return false;
        }
    }
    return true;
}

// The typed text in each form a caption may be stored in.
class TypedText {
public:
    explicit TypedText(std::string_view utf8) : utf8_(utf8), cp949_(EncodeCp949(utf8)) {
        // U+FFFD stands for stored bytes that form no character.
        holdsReplacement_ = utf8.find("\xEF\xBF\xBD") != std::string_view::npos;
    }

    bool Matches(const ListRows::StoredText& caption, bool whole) const {
        if (caption.encoding == ListRows::Encoding::Utf8) {
            return Compare(caption.bytes, utf8_, whole, false);
        }
        if (cp949_) return Compare(caption.bytes, *cp949_, whole, true);
        // A text that code page 949 cannot hold shows in a stored name only
        // through U+FFFD, for bytes that form no character: only a text with
        // U+FFFD in it makes the search decode the names.
        if (!holdsReplacement_) return false;
        const std::string decoded = DecodeCp949(caption.bytes.data(), caption.bytes.size());
        return Compare(decoded, utf8_, whole, false);
    }

private:
    static bool Compare(std::string_view caption, std::string_view text, bool whole, bool cp949) {
        if (whole && caption.size() != text.size()) return false;
        return BeginsWith(caption, text, cp949);
    }

    std::string_view utf8_;
    std::optional<std::string> cp949_;
    bool holdsReplacement_ = false;
};

}  // namespace

int FindCaption(const ListRows& rows, std::string_view text, int start, CaptionSearch how) {
    const int count = rows.Count();
    if (start < 0 || start >= count) start = 0;
    const TypedText typed(text);
    const int searched = how.wrap ? count : count - start;
    for (int step = 0; step < searched; ++step) {
        int row = start + step;
        if (row >= count) row -= count;
        if (typed.Matches(rows.Stored(row, 0), how.wholeCaption)) return row;
    }
    return -1;
}
