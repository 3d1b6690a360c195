#include "CsvEncoding.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Cp949.h"
#include "Cp949Cache.h"
#include "Utf8.h"

namespace {

constexpr std::size_t kChunk = 64 * 1024;

// What the readings below give for a character cut short by the end of the
// bytes at hand while more may follow (`ended` false).
constexpr std::size_t kNeedMore = static_cast<std::size_t>(-1);

// The length of the character at the start of `bytes`, 0 when it is none,
// or kNeedMore.
std::size_t Utf8Char(std::string_view bytes, bool ended) {
    char32_t c = 0;
    const std::size_t length = DecodeUtf8(bytes, c);
    // A lead byte decides the length; one that is cut short may yet be whole.
    if (length == 0 && !ended &&
        Utf8CharLength(static_cast<unsigned char>(bytes[0])) > bytes.size()) {
        return kNeedMore;
    }
    return length;
}

// The same for code page 949, appending the character's UTF-8 to `text`.
std::size_t Cp949Char(std::string_view bytes, bool ended, Cp949Cache& codec, std::string& text) {
    const std::size_t length = Cp949CharLength(static_cast<unsigned char>(bytes[0]));
    if (length > bytes.size()) return ended ? 0 : kNeedMore;
    return codec.AppendChar(bytes.data(), length, text) ? length : 0;
}

// Counts line breaks as the CSV reader does: LF, and a CR that no LF
// follows. Given the first byte of every character, so a CR is settled by
// the character after it.
class LineCount {
public:
    void Add(char c) {
        if ((afterCr_ && c != '\n') || c == '\n') ++line_;
        afterCr_ = c == '\r';
    }
    long long Line() const { return line_; }

private:
    long long line_ = 1;
    bool afterCr_ = false;
};

}  // namespace

long long FirstBadLine(CsvReader::Source source, TextEncoding encoding, Cp949Cache& codec) {
    std::vector<char> buffer(kChunk + 4);
    std::size_t kept = 0;  // bytes of a character cut at the end of the last chunk
    LineCount lines;
    std::string ignored;
    for (;;) {
        const std::size_t got = source(buffer.data() + kept, kChunk);
        const bool ended = got == 0;
        const std::size_t size = kept + got;
        if (size == 0) return 0;
        const std::string_view bytes(buffer.data(), size);
        std::size_t at = 0;
        while (at < size) {
            const char c = bytes[at];
            if (static_cast<unsigned char>(c) < 0x80) {
                lines.Add(c);
                ++at;
                continue;
            }
            ignored.clear();
            const std::size_t length = encoding == TextEncoding::Utf8
                                           ? Utf8Char(bytes.substr(at), ended)
                                           : Cp949Char(bytes.substr(at), ended, codec, ignored);
            if (length == kNeedMore) break;
            lines.Add(c);
            if (length == 0) return lines.Line();
            at += length;
        }
        if (ended) return 0;
        kept = size - at;
        std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(at),
                  buffer.begin() + static_cast<std::ptrdiff_t>(size), buffer.begin());
    }
}

EncodingGuess GuessEncoding(const std::function<CsvReader::Source()>& open,
                            std::optional<TextEncoding> given, Cp949Cache& codec) {
    if (!given) {
        char start[CsvReader::kMarkBytes];
        if (CsvReader::ReadStart(open(), start, sizeof(start)).mark) given = TextEncoding::Utf8;
    }
    if (given) {
        const long long bad = FirstBadLine(open(), *given, codec);
        return bad == 0 ? EncodingGuess{given, 0, given} : EncodingGuess{std::nullopt, bad, given};
    }
    const long long notUtf8 = FirstBadLine(open(), TextEncoding::Utf8, codec);
    if (notUtf8 == 0) return {TextEncoding::Utf8, 0, std::nullopt};
    const long long notCp949 = FirstBadLine(open(), TextEncoding::Cp949, codec);
    if (notCp949 == 0) return {TextEncoding::Cp949, 0, std::nullopt};
    return {std::nullopt, std::max(notUtf8, notCp949), std::nullopt};
}

CsvReader::Source Cp949ToUtf8(CsvReader::Source source, Cp949Cache& codec) {
    struct State {
        std::vector<char> input = std::vector<char>(kChunk + 1);
        std::size_t kept = 0;  // a lead byte whose trail byte is in the next chunk
        std::string text;      // decoded, not yet handed on
        std::size_t handed = 0;
        bool ended = false;
    };
    auto state = std::make_shared<State>();
    return [source = std::move(source), &codec, state](char* buffer, std::size_t size) {
        State& s = *state;
        while (s.handed == s.text.size() && !s.ended) {
            s.text.clear();
            s.handed = 0;
            const std::size_t got = source(s.input.data() + s.kept, kChunk);
            s.ended = got == 0;
            const std::size_t total = s.kept + got;
            std::size_t at = 0;
            while (at < total) {
                const char c = s.input[at];
                if (static_cast<unsigned char>(c) < 0x80) {
                    s.text += c;
                    ++at;
                    continue;
                }
                const std::size_t length = Cp949Char(
                    std::string_view(s.input.data() + at, total - at), s.ended, codec, s.text);
                // The file was found to be all text; should it have changed
                // since, its bad bytes stay as they are, for the rules to refuse.
                if (length == kNeedMore) break;
                if (length == 0) {
                    s.text += c;
                    ++at;
                    continue;
                }
                at += length;
            }
            s.kept = total - at;
            if (s.kept > 0) s.input[0] = s.input[at];
        }
        const std::size_t n = std::min(size, s.text.size() - s.handed);
        std::copy_n(s.text.data() + s.handed, n, buffer);
        s.handed += n;
        return n;
    };
}
