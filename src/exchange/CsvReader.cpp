#include "CsvReader.h"

#include <cstring>
#include <utility>

namespace {

constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

CsvReader::CsvReader(Source source, char separator)
    : source_(std::move(source)), separator_(separator), buffer_(kChunk) {}

CsvReader::Start CsvReader::ReadStart(const Source& source, char* buffer, std::size_t size) {
    // A source may hand on fewer bytes than asked for, so one call may end
    // inside the mark.
    Start start;
    while (start.size < kMarkBytes) {
        const std::size_t got = source(buffer + start.size, size - start.size);
        if (got == 0) break;
        start.size += got;
    }
    start.mark = start.size >= kMarkBytes && std::memcmp(buffer, "\xEF\xBB\xBF", kMarkBytes) == 0;
    return start;
}

int CsvReader::Refill() {
    if (sourceDone_) return -1;
    at_ = 0;
    end_ = source_(buffer_.data(), buffer_.size());
    if (end_ == 0) {
        sourceDone_ = true;
        return -1;
    }
    return static_cast<unsigned char>(buffer_[at_]);
}

void CsvReader::TakeRun(std::string& field, bool quoted, bool kept) {
    // Line breaks stay with Get, which counts them; in a plain field they end it.
    std::size_t stop = at_;
    while (stop < end_) {
        const char c = buffer_[stop];
        if (c == '"' || c == '\r' || c == '\n' || (c == separator_ && !quoted)) break;
        ++stop;
    }
    if (kept) field.append(buffer_.data() + at_, stop - at_);
    rowBytes_ += stop - at_;
    at_ = stop;
}

CsvReader::Result CsvReader::Fail(long long line, Problem problem) {
    error_ = problem;
    errorLine_ = line;
    sourceDone_ = true;
    at_ = end_ = 0;
    return Result::Error;
}

CsvReader::Result CsvReader::Next(std::vector<std::string>& fields, std::size_t keep) {
    if (error_ != Problem::None) return Result::Error;
    if (!started_) {
        started_ = true;
        const Start start = ReadStart(source_, buffer_.data(), buffer_.size());
        end_ = start.size;
        at_ = start.mark ? kMarkBytes : 0;
        sourceDone_ = end_ == 0;
    }
    // Blank lines hold no row.
    while (Peek() == '\r' || Peek() == '\n') Get();
    if (Peek() < 0) return Result::End;

    // The strings are reused row after row, so they keep their memory.
    std::size_t used = 0;
    bool atStart = true;  // of a field
    auto startField = [&] {
        if (used == fields.size()) fields.emplace_back();
        fields[used++].clear();
        atStart = true;
    };
    startField();
    rowLine_ = line_;
    rowBytes_ = 0;
    for (;;) {
        if (rowBytes_ > kMaxRowBytes) {
            return Fail(rowLine_, Problem::RowTooLong);
        }
        std::string& field = fields[used - 1];
        const bool kept = keep == kEveryField || keep == used - 1;
        int c = Get();
        if (c == '"' && atStart) {
            // A quoted field: everything up to the lone closing quote.
            const long long opened = line_;
            for (;;) {
                c = Get();
                if (c < 0) return Fail(opened, Problem::QuoteNeverClosed);
                if (c == '"') {
                    if (Peek() != '"') break;
                    Get();
                }
                if (kept) field += static_cast<char>(c);
                TakeRun(field, true, kept);
                if (rowBytes_ > kMaxRowBytes) {
                    return Fail(rowLine_, Problem::RowTooLong);
                }
            }
            c = Get();
            if (c != separator_ && c != '\r' && c != '\n' && c >= 0) {
                return Fail(line_, Problem::TextAfterQuote);
            }
        } else if (c == '"') {
            return Fail(line_, Problem::QuoteInsideField);
        } else if (c != separator_ && c != '\r' && c != '\n' && c >= 0) {
            if (kept) field += static_cast<char>(c);
            atStart = false;
            TakeRun(field, false, kept);
            continue;
        }
        if (c == separator_) {
            startField();
            continue;
        }
        // The end of the row: LF, CR LF, a lone CR, or the end of the input.
        if (c == '\r' && Peek() == '\n') Get();
        fields.resize(used);
        return Result::Row;
    }
}
