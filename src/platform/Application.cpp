#include "Application.h"

#include <utility>

namespace {
TApplication theApplication;
}

TApplication* Application = &theApplication;

bool TApplication::Dispatch(const std::function<void()>& handler) {
    // The register is being read or written on another thread: nothing the
    // user does may change it or end the program half-way.
    if (Busy()) return false;
    try {
        handler();
        return true;
    } catch (const Exception& exception) {
        ShowException(&exception);
    } catch (...) {
        // Anything else carries no message meant for the user.
        const Exception unnamed("");
        ShowException(&unnamed);
    }
    return false;
}

void TApplication::EndSession(TForm* form) {
    // A read of the register stops, with nothing read; a write is waited
    // for, so that the form finds the register as the write left it.
    if (running_) running_->EndNow();
    if (!form || !form->OnEndSession) return;
    // What the form would tell the user then (a name in the list it
    // refuses, say) is reported instead; nothing waits for an answer.
    // The work waited for has ended, though its wait has not yet returned:
    // the session's handler runs all the same (long work of its own holds
    // other handlers off again).
    const bool outer = unattended_;
    unattended_ = true;
    RunningWork* const waited = std::exchange(running_, nullptr);
    form->OnEndSession(form);
    running_ = waited;
    unattended_ = outer;
}

void TApplication::AddForm(std::unique_ptr<TForm> form) {
    if (!mainForm_) mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

void TApplication::Created(TForm* form) {
    if (form->OnCreate) form->OnCreate(form);
}

void TApplication::DestroyForms() {
    mainForm_ = nullptr;
    forms_.clear();
}
