#pragma once

#include <string>

// The toolkit's 8-bit text type. It holds UTF-8; record names reach it only
// through the code page 949 codec (Cp949.h).
class AnsiString {
public:
    AnsiString() = default;
    AnsiString(const char* utf8);
    AnsiString(std::string utf8);
    AnsiString(int value);  // signed decimal, no leading zeros or blanks

    // The text's bytes with a terminating NUL; "" for an empty text.
    const char* c_str() const { return text_.c_str(); }
    const std::string& str() const { return text_; }
    bool IsEmpty() const { return text_.empty(); }
    int Length() const { return static_cast<int>(text_.size()); }

    // The text as a 32-bit integer, or `fallback` when the whole text is not one.
    int ToIntDef(int fallback) const;

    AnsiString& operator+=(const AnsiString& other);
    friend AnsiString operator+(AnsiString left, const AnsiString& right) { return left += right; }
    friend bool operator==(const AnsiString& a, const AnsiString& b) { return a.text_ == b.text_; }
    friend bool operator!=(const AnsiString& a, const AnsiString& b) { return !(a == b); }

private:
    std::string text_;
};
