#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "FreeSlots.h"
#include "NumberIndex.h"
#include "StudentRecord.h"

// Indexes the slots of a load as its pieces come in: on a thread of its own,
// so that the next piece is read while the ones before it are indexed, or,
// when asked to or when no thread can be had, on the caller's thread as each
// piece is handed over.
//
// The caller reads the pieces in order and says how far it has come; the
// slots below that are the indexer's to read, those above it the caller's to
// write. The index and the empty slots are the indexer's until Finish.
class LoadIndexer {
public:
    LoadIndexer(const StudentRecord* slots, NumberIndex& numbers, FreeSlots& empty, bool ownThread);
    // Stops the indexing where it is and waits for its thread.
    ~LoadIndexer();

    LoadIndexer(const LoadIndexer&) = delete;
    LoadIndexer& operator=(const LoadIndexer&) = delete;

    // Slots 0 to last-1 are read. False when the index has run out of memory
    // (the links of numbers that more than one slot holds).
    bool Read(std::int32_t last);
    // Waits until every slot read is indexed; false as for Read.
    bool Finish();

private:
    enum class Ending { No, Finish, Stop };

    void Run();
    // The slots read so far, once they go beyond `indexed` or the work ends.
    std::int32_t WaitBeyond(std::int32_t indexed);
    void End(Ending ending);
    bool IndexInLine(std::int32_t first, std::int32_t last);

    const StudentRecord* const slots_;
    NumberIndex& numbers_;
    FreeSlots& empty_;
    std::int32_t read_ = 0;
    std::atomic<std::int32_t> ready_{0};  // read_, as the indexing thread may see it
    std::atomic<Ending> ending_{Ending::No};
    std::atomic<bool> failed_{false};
    std::atomic<bool> parked_{false};  // the thread sleeps until woken
    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;  // last: it starts once everything above exists
};
