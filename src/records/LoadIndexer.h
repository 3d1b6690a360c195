#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>

#include "FreeSlots.h"
#include "NumberIndex.h"
#include "PieceLoaded.h"
#include "StudentRecord.h"

// Indexes the slots of a load as its pieces come in: on a thread of its own,
// so that the next piece is read while the ones before it are indexed, or,
// when asked to or when no thread can be had, on the caller's thread as each
// piece is handed over.
//
// The caller reads the pieces in order and says how far it has come; the
// slots below that are the indexer's to read, those above it the caller's to
// write. The index and the empty slots are the indexer's until Finish. Each
// piece indexed is told to `loaded`, if given.
class LoadIndexer {
public:
    LoadIndexer(const StudentRecord* slots, NumberIndex& numbers, FreeSlots& empty,
                const PieceLoaded& loaded, bool ownThread);
    // Stops the indexing where it is and waits for its thread.
    ~LoadIndexer();

    LoadIndexer(const LoadIndexer&) = delete;
    LoadIndexer& operator=(const LoadIndexer&) = delete;

    // Slots 0 to last-1 are read. False when the indexing has failed: the
    // index ran out of memory (the links of numbers that more than one slot
    // holds), or `loaded` threw.
    bool Read(std::int32_t last);
    // Waits until every slot read is indexed; false as for Read.
    bool Finish();
    // After a failure: stops the indexing, and passes on what `loaded` threw.
    void RethrowFailure();

private:
    enum class Ending { No, Finish, Stop };

    void Run();
    // The slots read so far, once they go beyond `indexed` or the work ends.
    std::int32_t WaitBeyond(std::int32_t indexed);
    void End(Ending ending);
    // Indexes slots first to last-1 and tells `loaded` of them; false on failure.
    bool Index(std::int32_t first, std::int32_t last);

    const StudentRecord* const slots_;
    NumberIndex& numbers_;
    FreeSlots& empty_;
    const PieceLoaded& loaded_;
    std::int32_t read_ = 0;
    std::atomic<std::int32_t> ready_{0};  // read_, as the indexing thread may see it
    std::atomic<Ending> ending_{Ending::No};
    std::atomic<bool> failed_{false};
    std::exception_ptr thrown_;        // by `loaded`; written before failed_
    std::atomic<bool> parked_{false};  // the thread sleeps until woken
    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;  // last: it starts once everything above exists
};
