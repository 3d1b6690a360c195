// Code page 949 through glibc's iconv, whose "CP949" converter covers the
// whole Unified Hangul Code (all 11,172 syllables) and the KS X 1001 symbols
// and Hanja.

#include <errno.h>
#include <iconv.h>

#include <algorithm>

#include "Cp949.h"
#include "Cp949Fallback.h"

namespace {

const char kReplacementUtf8[] = "\xEF\xBF\xBD";  // U+FFFD

// One iconv descriptor, closed when it goes out of scope.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (IsOpen()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool IsOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // One call of iconv() that appends what it writes to `out`. Returns
    // iconv's result; errno tells why when that is (size_t)-1.
    size_t Convert(char** in, size_t* inLeft, std::string& out) {
        char buffer[256];
        char* next = buffer;
        size_t outLeft = sizeof(buffer);
        size_t result = iconv(cd_, in, inLeft, &next, &outLeft);
        int savedErrno = errno;
        out.append(buffer, next - buffer);
        errno = savedErrno;
        return result;
    }

    // Back to the initial shift state after an error.
    void Reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t cd_;
};

const size_t kIconvError = static_cast<size_t>(-1);

}  // namespace

bool Cp949Available() {
    return Converter("CP949", "UTF-8").IsOpen() && Converter("UTF-8", "CP949").IsOpen();
}

std::optional<std::string> EncodeCp949(std::string_view utf8) {
    Converter converter("CP949", "UTF-8");
    if (!converter.IsOpen()) return EncodeAsciiOnly(utf8);

    // iconv() takes non-const input but only reads it.
    std::string input(utf8);
    char* in = input.data();
    size_t inLeft = input.size();
    std::string bytes;
    while (inLeft > 0) {
        size_t result = converter.Convert(&in, &inLeft, bytes);
        if (result == kIconvError && errno == E2BIG) continue;
        // EILSEQ, EINVAL, or a count of characters converted irreversibly
        // (substituted): every one of them means the bytes would not give the
        // text back.
        if (result != 0) return std::nullopt;
    }
    return bytes;
}

std::string DecodeCp949(const char* bytes, std::size_t size) {
    if (bytes == nullptr) return {};
    // Find the NUL ourselves so no library routine reads past `size`.
    const char* end = std::find(bytes, bytes + size, '\0');
    std::string input(bytes, end);

    Converter converter("UTF-8", "CP949");
    if (!converter.IsOpen()) return DecodeAsciiOnly(input);

    // One character at a time. After some bad two-byte sequences (A2 E8, say)
    // glibc's converter has already moved past them when it reports the
    // error, after others it has not, so where it stops cannot say which
    // byte was bad; and moving on from there could run past the end.
    std::string text;
    std::size_t at = 0;
    while (at < input.size()) {
        const std::size_t length =
            std::min(Cp949CharLength(static_cast<unsigned char>(input[at])), input.size() - at);
        char* in = &input[at];
        size_t inLeft = length;
        if (converter.Convert(&in, &inLeft, text) != kIconvError && inLeft == 0) {
            at += length;
            continue;
        }
        // The lead byte starts no character here. Replace it alone, so that
        // a bad lead byte does not swallow a good character after it.
        text += kReplacementUtf8;
        ++at;
        converter.Reset();
    }
    return text;
}
