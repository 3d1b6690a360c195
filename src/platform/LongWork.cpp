// Long work on the register's file: it runs on a thread of its own while the
// window's thread goes on answering the desktop, and a progress window shows
// once it has taken longer than a moment. The one decision of what is shown
// and when; each backend only waits and draws.
#include "LongWork.h"

#include <chrono>
#include <system_error>
#include <utility>

#include "Application.h"
#include "ProgressWindow.h"

namespace {

// A read or write that ends sooner flashes nothing on the screen.
constexpr std::chrono::milliseconds kShowAfter(300);

}  // namespace

int WorkProgress::Percent() const {
    const std::uint64_t total = total_;
    const std::uint64_t done = done_;
    if (total == 0) return 0;
    // A register's bytes times 100 stay far below 2^64.
    return static_cast<int>((done < total ? done : total) * 100 / total);
}

RunningWork::RunningWork(const std::function<void(WorkProgress&)>& work, bool stoppable)
    : stoppable(stoppable) {
    try {
        thread_ = std::thread([this, work] { Run(work); });
    } catch (const std::system_error&) {
        // No thread to be had: the work is done all the same, here, while
        // the window waits.
        Run(work);
    }
}

RunningWork::~RunningWork() {
    if (thread_.joinable()) thread_.join();
}

void RunningWork::Run(const std::function<void(WorkProgress&)>& work) {
    try {
        work(progress);
    } catch (...) {
        failure_ = std::current_exception();
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
    ended_.notify_all();
    if (wake_) wake_();
}

bool RunningWork::Done() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return done_;
}

void RunningWork::OnDone(std::function<void()> wake) {
    const std::lock_guard<std::mutex> lock(mutex_);
    wake_ = std::move(wake);
    if (done_ && wake_) wake_();
}

void RunningWork::EndNow() {
    if (stoppable) progress.AskToStop();
    std::unique_lock<std::mutex> lock(mutex_);
    ended_.wait(lock, [this] { return done_; });
}

void RunningWork::Finish() {
    if (thread_.joinable()) thread_.join();
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

bool TApplication::Busy() const {
    // Until RunLongWork has returned, not only until the work is done: the
    // backend's wait goes on handling what was queued meanwhile, and a
    // handler run then would change the register behind its caller's back
    // (a close would end without saving what it did).
    return running_ != nullptr;
}

bool TApplication::RunLongWork(const WorkNotice& notice,
                               const std::function<void(WorkProgress&)>& work) {
    RunningWork running(work, notice.stoppable);
    RunningWork* const outer = std::exchange(running_, &running);
    const auto started = std::chrono::steady_clock::now();
    std::unique_ptr<TProgressWindow> window;
    WaitFor(running, [&]() noexcept {
        try {
            if (!window && std::chrono::steady_clock::now() - started >= kShowAfter) {
                window = std::make_unique<TProgressWindow>(Title(), notice, mainForm_);
                window->Show();
            }
        } catch (...) {
            // Shown for the user's comfort only: the work goes on without it.
            window.reset();
            return;
        }
        if (!window) return;
        window->SetPercent(running.progress.Percent());
        if (running.stoppable && window->CloseAsked()) running.progress.AskToStop();
    });
    // Its going may activate the form: still no handler.
    window.reset();
    running_ = outer;
    running.Finish();
    return !running.progress.StopAsked();
}
