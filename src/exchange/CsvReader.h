#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Reads CSV as RFC 4180 writes it, one row at a time from a byte source, with
// a fixed buffer: quoted fields may hold separators, quotes ("" for one) and
// line breaks; rows end in CRLF or LF; a UTF-8 byte-order mark at the very
// start is skipped; blank lines are skipped. The separator is a comma, or
// what the caller found in the file (spreadsheets of some countries use
// semicolons, and tabs are common). Each row knows the line it starts on, so
// errors can name it.
class CsvReader {
public:
    // Fills up to `size` bytes of `buffer` and returns how many; 0 at the end.
    using Source = std::function<std::size_t(char* buffer, std::size_t size)>;

    static constexpr std::size_t kMarkBytes = 3;
    struct Start {
        std::size_t size = 0;  // bytes read into the buffer
        bool mark = false;     // they begin with the UTF-8 byte-order mark
    };
    // Reads the first bytes of `source` into `buffer` (`size` of at least
    // kMarkBytes): as many as one call gives, and more until there are
    // kMarkBytes or the source ends. The one place that decides whether a
    // file has a byte-order mark: exactly EF BB BF, nothing shorter or like it.
    static Start ReadStart(const Source& source, char* buffer, std::size_t size);

    // A row longer than this is refused rather than held in memory.
    static constexpr std::size_t kMaxRowBytes = 64 * 1024;

    explicit CsvReader(Source source, char separator = ',');

    enum class Result { Row, End, Error };
    static constexpr std::size_t kEveryField = static_cast<std::size_t>(-1);
    // The next row's fields, or the end, or an error (see Error()) after
    // which the reader reads no further. With `keep`, only that field's text
    // is kept and the others are left empty, which is quicker for a reader
    // that needs one column.
    Result Next(std::vector<std::string>& fields, std::size_t keep = kEveryField);

    // The line the last row read starts on, counted from 1.
    long long RowLine() const { return rowLine_; }
    enum class Problem { None, RowTooLong, QuoteNeverClosed, TextAfterQuote, QuoteInsideField };
    // What is wrong and the line it is on, once Next has returned Error.
    Problem Error() const { return error_; }
    long long ErrorLine() const { return errorLine_; }

private:
    // The next byte, or -1 at the end. Called for every byte that means
    // something, so they are inline, with the refill of the buffer apart.
    int Get() {
        const int c = Peek();
        if (c < 0) return c;
        ++at_;
        ++rowBytes_;
        // A CR counts as a line break on its own only when no LF follows it.
        if (c == '\n' || (c == '\r' && Peek() != '\n')) ++line_;
        return c;
    }
    int Peek() { return at_ < end_ ? static_cast<unsigned char>(buffer_[at_]) : Refill(); }
    int Refill();
    // Appends the bytes after the one just read, up to the next byte that
    // means something in a field (quoted or not), from the buffer at once.
    void TakeRun(std::string& field, bool quoted, bool kept);
    Result Fail(long long line, Problem problem);

    Source source_;
    char separator_;
    std::vector<char> buffer_;
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    bool sourceDone_ = false;
    bool started_ = false;
    long long line_ = 1;  // the line the next byte is on
    long long rowLine_ = 0;
    std::size_t rowBytes_ = 0;
    Problem error_ = Problem::None;
    long long errorLine_ = 0;
};
