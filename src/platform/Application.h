#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "AnsiString.h"
#include "Exception.h"
#include "LongWork.h"
#include "TForm.h"

class TComponent {
public:
    virtual ~TComponent() = default;
};

// The application object: it owns the forms, runs the event loop, and is the
// one place where an exception leaving an event handler is caught and shown.
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    void Initialize();

    // Makes a form of class Form, stores it in `reference`, loads its layout
    // and runs its OnCreate. The first form made is the main form. If the
    // construction throws, `reference` is null again and the exception goes on.
    template <class Form>
    void CreateForm(Form*& reference);

    // Runs the event loop until the main form has closed or Terminate is
    // called. After Terminate it returns at once, without showing the form.
    void Run();
    // Ends the program: every event loop ends, the modal boxes' included.
    void Terminate();
    bool Terminated() const { return terminated_; }
    // The desktop session is ending, or a signal came: `form` keeps its work
    // through its OnEndSession, while no box can be answered.
    void EndSession(TForm* form);
    // True during EndSession: a box would wait for no one.
    bool Unattended() const { return unattended_; }
    // Handles what is pending, the way Run would, and returns.
    void ProcessMessages();

    // Runs `work` on a thread of its own while the windows go on answering;
    // once it has taken longer than a moment, a progress window says what
    // `notice` says. No handler runs meanwhile: what the user clicks then
    // does nothing. False when the work was asked to stop (its progress
    // window closed, or the session ended), which only stoppable work is.
    bool RunLongWork(const WorkNotice& notice, const std::function<void(WorkProgress&)>& work);
    // True from the start of such work until RunLongWork has returned.
    bool Busy() const;

    // Shows an exception's message in an error box captioned with the title.
    void ShowException(const Exception* exception);
    // The caption of the program's message boxes: the executable's name.
    AnsiString Title() const;

    // Runs one event handler; what it throws is shown, never passed on.
    // False when the handler did not finish, or did not run at all because
    // long work is running.
    bool Dispatch(const std::function<void()>& handler);

    // Ends the forms and the toolkit. Called once, as the program ends, while
    // the toolkit's own statics still exist.
    void Finalize();

    TForm* MainForm() const { return mainForm_; }
    // Ends the forms, as at the end of the program.
    void DestroyForms();

private:
    // The backend's wait for long work: handles the windows' messages, and
    // calls `tick` every few hundredths of a second, until `work` is done.
    void WaitFor(RunningWork& work, const std::function<void()>& tick);

    void AddForm(std::unique_ptr<TForm> form);
    // Runs its OnCreate.
    void Created(TForm* form);

    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    bool unattended_ = false;
    // The long work running now, which the end of the session waits for.
    RunningWork* running_ = nullptr;
    // The backend's application state, made by Initialize.
    struct Native;
    std::unique_ptr<Native> native_;
};

extern TApplication* Application;

template <class Form>
void TApplication::CreateForm(Form*& reference) {
    reference = nullptr;
    auto form = std::make_unique<Form>(this);
    reference = form.get();
    try {
        // Found by argument-dependent lookup, beside the form's class.
        LoadFormResource(*form);
    } catch (...) {
        reference = nullptr;
        throw;
    }
    TForm* created = form.get();
    AddForm(std::move(form));
    Created(created);
}
