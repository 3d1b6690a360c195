#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QEventLoop>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include "Application.h"
#include "NativeControl_qt.h"

// Outside any namespace, as Qt's macro must be. Named here, or the linker
// leaves the resource out of the programs that link this library.
static void LoadIconResource() {
    Q_INIT_RESOURCE(program_icon);
}

namespace {

// SIGTERM, SIGHUP and SIGINT end the program like the end of a desktop
// session. The handler only writes a byte to a pipe; the event loop reads it
// and does the real work outside the signal handler.
int signalPipe[2] = {-1, -1};
const int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void OnTerminationSignal(int) {
    // The interrupted code may be about to read errno.
    const int savedErrno = errno;
    const char byte = 1;
    (void)!write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

// The program's icon in every size it is drawn in, built into the program.
QIcon ProgramIcon() {
    LoadIconResource();
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icon"), {QStringLiteral("*.png")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (sizes.hasNext()) icon.addFile(sizes.next());
    return icon;
}

}  // namespace

struct TApplication::Native {
    std::unique_ptr<QApplication> app;
    std::unique_ptr<QSocketNotifier> signalNotifier;
    QEventLoop* running = nullptr;
};

TApplication::TApplication() : native_(std::make_unique<Native>()) {}

TApplication::~TApplication() {
    // Static destruction is too late to end Qt: its own statics may be gone.
    // Without Finalize the process is ending anyway; leave the rest to it.
    if (native_->app) {
        for (auto& form : forms_) (void)form.release();
        (void)native_->app.release();
    }
}

void TApplication::Finalize() {
    // Nobody reads the signal pipe any more: the signals end the process again.
    for (int signal : kEndingSignals) std::signal(signal, SIG_DFL);
    DestroyForms();
    native_->signalNotifier.reset();
    native_->app.reset();
}

void TApplication::Initialize() {
    terminated_ = false;
    if (native_->app) return;
    static int argc = 1;
    static char name[] = "StudentRegister";
    static char* argv[] = {name, nullptr};
    native_->app = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(
        QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    // The window belongs to the program's desktop entry: the task bar finds
    // its name and icon there (on X11 also through the window's class, the
    // program's name, which the entry's StartupWMClass names).
    QGuiApplication::setDesktopFileName(QStringLiteral(REGISTER_APP_ID));
    QApplication::setWindowIcon(ProgramIcon());

    // The desktop session is ending: save without asking anyone.
    QObject::connect(native_->app.get(), &QGuiApplication::commitDataRequest,
                     [this] { EndSession(mainForm_); });

    if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        native_->signalNotifier =
            std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
        QObject::connect(native_->signalNotifier.get(), &QSocketNotifier::activated, [this] {
            char byte;
            while (read(signalPipe[0], &byte, 1) == 1) {
            }
            if (terminated_) return;
            // Whatever is showing, a start-up report or a question, the
            // program ends now; the form keeps the register first.
            EndSession(mainForm_);
            Terminate();
        });
        struct sigaction action {};
        action.sa_handler = OnTerminationSignal;
        // A save running when the signal comes goes on: its write, sync or
        // rename is restarted rather than failed with EINTR.
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        for (int signal : kEndingSignals) sigaction(signal, &action, nullptr);
    }
}

void TApplication::Run() {
    if (!mainForm_ || terminated_) return;
    mainForm_->Show();
    QEventLoop loop;
    native_->running = &loop;
    loop.exec();
    native_->running = nullptr;
}

void TApplication::Terminate() {
    terminated_ = true;
    // A box that is showing ends as if dismissed; the code that opened it
    // goes on, sees Terminated and stops. Run's loop ends too, or is never
    // entered.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog && dialog->isVisible()) dialog->done(QDialog::Rejected);
    }
    if (native_->running) native_->running->exit(0);
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents();
}

void TApplication::WaitFor(RunningWork& work, const std::function<void()>& tick) {
    QEventLoop loop;
    QTimer ticks;
    ticks.setInterval(30);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        if (work.Done()) {
            loop.exit();
        } else {
            tick();
        }
    });
    ticks.start();
    // The call is posted to the loop's thread; should the loop have gone by
    // then, Qt drops it with the loop.
    work.OnDone([&loop] { QMetaObject::invokeMethod(&loop, [&loop] { loop.exit(); }); });
    if (!work.Done()) loop.exec();
    work.OnDone({});
}

void TApplication::ShowException(const Exception* exception) {
    QMessageBox box(QMessageBox::Critical, ToQString(Title()),
                    exception ? ToQString(exception->Message()) : QString(), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

AnsiString TApplication::Title() const {
    return FromQString(QCoreApplication::applicationName());
}
