#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "AnsiString.h"

// What the progress window says while a long piece of work runs.
struct WorkNotice {
    AnsiString doing;     // what is being done, in a sentence
    AnsiString fileName;  // the file it is done to
    // Whether closing the progress window, or the end of the session, stops
    // the work: a read may stop with nothing changed; a write always runs to
    // its end.
    bool stoppable = false;
};

// How far the work has come: written by the work's thread, read by the
// window's.
class WorkProgress {
public:
    void Reached(std::uint64_t done, std::uint64_t total) {
        total_ = total;
        done_ = done;
    }
    // 0 to 100.
    int Percent() const;
    // The work looks at this between its pieces.
    bool StopAsked() const { return stop_; }
    void AskToStop() { stop_ = true; }

private:
    std::atomic<std::uint64_t> done_{0};
    std::atomic<std::uint64_t> total_{0};
    std::atomic<bool> stop_{false};
};

// A piece of work running on a thread of its own (see TApplication::RunLongWork).
class RunningWork {
public:
    RunningWork(const std::function<void(WorkProgress&)>& work, bool stoppable);
    // Waits for the work: a thread is never left running.
    ~RunningWork();
    RunningWork(const RunningWork&) = delete;
    RunningWork& operator=(const RunningWork&) = delete;

    bool Done() const;
    // `wake` is called, on the work's thread, as the work ends (at once when
    // it has): the backend's way to end its wait without polling. An empty
    // one is never called, so that the waiter may go once it has set that.
    void OnDone(std::function<void()> wake);
    // Stops the work if it may be stopped, and waits until it has ended.
    void EndNow();
    // Waits for the thread and passes on what the work threw.
    void Finish();

    WorkProgress progress;
    const bool stoppable;

private:
    void Run(const std::function<void(WorkProgress&)>& work);

    mutable std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::function<void()> wake_;
    std::exception_ptr failure_;
    std::thread thread_;  // started once everything above exists
};
