#include "JournalReader.h"

#include <cstring>

#include "OsFile.h"

namespace {

// An entry's head and its largest body: the most one entry needs at once.
constexpr std::size_t kLargestEntry = journal::kEntryHead + journal::kMaxEntryBody;
// Read from the file in pieces of this size.
constexpr std::size_t kPiece = 1 << 20;

}  // namespace

JournalReader::~JournalReader() {
    if (stream_) {
        osfile::Error ignored;
        osfile::Close(stream_, ignored);
    }
}

JournalReader::Opened JournalReader::Open(const std::string& name) {
    osfile::Error error;
    FILE* stream = osfile::OpenPlainFileToRead(name, error);
    if (!stream) {
        failure_ = error.text;
        return Opened::Failed;
    }
    return Start(stream);
}

JournalReader::Opened JournalReader::OpenFollowing(const std::string& name) {
    osfile::Error error;
    FILE* stream = osfile::Open(name, "rb", error);
    if (!stream) {
        failure_ = error.text;
        return Opened::Failed;
    }
    if (!osfile::IsRegularFile(stream)) {
        osfile::Close(stream, error);
        failure_ = name + " is not a regular file";
        return Opened::Failed;
    }
    return Start(stream);
}

JournalReader::Opened JournalReader::Start(FILE* stream) {
    stream_ = stream;
    if (osfile::Seek(stream_, 0, SEEK_END) != 0 || (size_ = osfile::Tell(stream_)) < 0 ||
        osfile::Seek(stream_, 0, SEEK_SET) != 0) {
        failure_ = "the length of the journal cannot be determined";
        return Opened::Failed;
    }
    if (!Have(journal::kHeaderSize)) return Opened::Failed;
    const char* bytes = buffer_.data() + begin_;
    const std::size_t have = end_ - begin_;
    if (journal::DecodeHeader(bytes, have, header_)) {
        begin_ += journal::kHeaderSize;
        offset_ = journal::kHeaderSize;
        return Opened::Journal;
    }
    if (journal::IsHeaderBeginning(bytes, have)) return Opened::Unwritten;
    // The magic holds, but not the rest: a header the program wrote, damaged.
    return journal::BeginsWithMagic(bytes, have) ? Opened::Damaged : Opened::Foreign;
}

bool JournalReader::Have(std::size_t count) {
    while (end_ - begin_ < count && !atEnd_) {
        // Room for the piece: what is unread moves to the front.
        if (begin_ > 0) {
            std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
            end_ -= begin_;
            begin_ = 0;
        }
        // No more than the file holds, as far as its length was told: a small
        // journal takes a small buffer.
        const std::int64_t left = size_ - read_;
        const std::size_t piece = left > 0 && static_cast<std::uint64_t>(left) < kPiece
                                      ? static_cast<std::size_t>(left)
                                      : kPiece;
        if (buffer_.size() < end_ + piece) buffer_.resize(end_ + piece);
        osfile::Error error;
        const std::size_t read = osfile::Read(stream_, buffer_.data() + end_, 1, piece, error);
        end_ += read;
        read_ += static_cast<std::int64_t>(read);
        if (read < piece) {
            if (std::ferror(stream_)) {
                failure_ = error.text.empty() ? "the journal cannot be read" : error.text;
                return false;
            }
            atEnd_ = true;
        }
    }
    return true;
}

JournalReader::Next JournalReader::Read(journal::Entry& entry) {
    if (!Have(kLargestEntry)) return Next::Failed;
    if (begin_ == end_) return Next::End;
    const std::size_t taken = journal::DecodeEntry(buffer_.data() + begin_, end_ - begin_, entry);
    if (taken > 0) {
        begin_ += taken;
        offset_ += static_cast<std::int64_t>(taken);
        ++entries_;
        return Next::Entry;
    }
    // The look along the rest moves the read position; WholeLength stays
    // where the whole entries end.
    const std::int64_t whole = offset_;
    const bool damaged = WholeEntryFollows();
    offset_ = whole;
    atEnd_ = true;
    begin_ = end_ = 0;  // nothing more is read before a Rewind
    if (!failure_.empty()) return Next::Failed;
    return damaged ? Next::Damaged : Next::Torn;
}

bool JournalReader::WholeEntryFollows() {
    // Every byte after the first bad one may begin an entry; the cheap checks
    // of IsWholeEntry turn nearly all of them away before any checksum. The
    // buffer holds the largest entry ahead of each place looked at.
    for (;;) {
        ++begin_;
        if (!Have(kLargestEntry)) return false;
        if (begin_ >= end_) return false;
        const char* at = buffer_.data() + begin_;
        // An entry's length is never 0: a run of zeros (a file grown by a
        // power cut, or made sparse) is passed over up to its last three.
        if (end_ - begin_ >= 4 && (at[0] | at[1] | at[2] | at[3]) == 0) {
            const char* end = buffer_.data() + end_;
            const char* nonzero = at;
            while (nonzero < end && *nonzero == 0) ++nonzero;
            begin_ += static_cast<std::size_t>(nonzero - at);
            begin_ = begin_ >= 4 ? begin_ - 4 : 0;  // the loop steps one on
            continue;
        }
        if (journal::IsWholeEntry(at, end_ - begin_)) return true;
    }
}

bool JournalReader::Rewind() {
    if (osfile::Seek(stream_, journal::kHeaderSize, SEEK_SET) != 0) {
        failure_ = "the journal cannot be read again";
        return false;
    }
    begin_ = end_ = 0;
    atEnd_ = false;
    read_ = journal::kHeaderSize;
    offset_ = journal::kHeaderSize;
    entries_ = 0;
    return true;
}
