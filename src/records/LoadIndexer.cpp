#include "LoadIndexer.h"

#include <chrono>
#include <new>
#include <system_error>

#include "SlotArray.h"

namespace {

// About the time a piece of the file takes to read from the system's cache.
// The thread waits that long awake, giving way to others, before it sleeps:
// waking a sleeping thread for every piece costs more than indexing the
// piece, on a virtual machine most of all.
constexpr std::chrono::microseconds kWaitAwake(200);

}  // namespace

LoadIndexer::LoadIndexer(const StudentRecord* slots, NumberIndex& numbers, FreeSlots& empty,
                         const PieceLoaded& loaded, bool ownThread)
    : slots_(slots), numbers_(numbers), empty_(empty), loaded_(loaded) {
    // Another thread is worth having only with another processor to run it.
    if (!ownThread || std::thread::hardware_concurrency() == 1) return;
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread to be had: the pieces are indexed in line.
    }
}

LoadIndexer::~LoadIndexer() {
    End(Ending::Stop);
}

bool LoadIndexer::Read(std::int32_t last) {
    const std::int32_t first = read_;
    read_ = last;
    if (!thread_.joinable()) return Index(first, last);
    if (failed_) return false;
    ready_ = last;
    if (parked_) {
        const std::lock_guard<std::mutex> lock(mutex_);
        wake_.notify_one();
    }
    return true;
}

bool LoadIndexer::Finish() {
    End(Ending::Finish);
    return !failed_;
}

void LoadIndexer::RethrowFailure() {
    End(Ending::Stop);
    if (thrown_) std::rethrow_exception(thrown_);
}

bool LoadIndexer::Index(std::int32_t first, std::int32_t last) {
    try {
        IndexSlots(slots_, first, last, numbers_, empty_);
    } catch (const std::bad_alloc&) {
        failed_ = true;
        return false;
    }
    if (!loaded_) return true;
    try {
        loaded_(slots_, first, last);
        return true;
    } catch (...) {
        // Passed on by the caller's thread.
        thrown_ = std::current_exception();
        failed_ = true;
        return false;
    }
}

void LoadIndexer::End(Ending ending) {
    if (!thread_.joinable()) return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ending_ = ending;
        wake_.notify_one();
    }
    thread_.join();
}

std::int32_t LoadIndexer::WaitBeyond(std::int32_t indexed) {
    const auto awakeUntil = std::chrono::steady_clock::now() + kWaitAwake;
    for (;;) {
        // The end first: a finish comes after the last piece was handed over.
        const Ending ending = ending_;
        if (ending == Ending::Stop) return indexed;
        const std::int32_t ready = ready_;
        if (ready > indexed || ending == Ending::Finish) return ready;
        if (std::chrono::steady_clock::now() < awakeUntil) {
            std::this_thread::yield();
            continue;
        }
        // Parked under the lock, so that a reader who sees it parked and
        // takes the lock to wake it finds it waiting.
        std::unique_lock<std::mutex> lock(mutex_);
        parked_ = true;
        wake_.wait(lock, [&] { return ending_ != Ending::No || ready_ > indexed; });
        parked_ = false;
    }
}

void LoadIndexer::Run() {
    for (std::int32_t indexed = 0;;) {
        const std::int32_t ready = WaitBeyond(indexed);
        if (ready <= indexed || !Index(indexed, ready)) return;
        indexed = ready;
    }
}
