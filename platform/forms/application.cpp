/*
 * Runs a form-based program on top of Qt. Forms register through addForm, and Run shows the main
 * one and enters Qt's event loop. An event filter on the Qt application sees key presses first and
 * turns those matching a menu shortcut into clicks. Handlers passed to Call, directly or queued by
 * Post, have their exceptions caught and shown in a message box instead of unwinding through the
 * loop. Several methods do nothing, or return a neutral value, while no Qt application exists.
 */
#include "platform/forms/application.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <algorithm>

#include "platform/system/help.h"
#include "platform/system/msgbox.h"

namespace {

TApplication theApplication;

// The toolkit's texts in force; the toolkit application owns them.
QPointer<QTranslator> toolkitTexts;

// Menu shortcuts come before the focused control, as the program expects: a key that a
// reachable menu item of the window's form owns is taken here.
class KeyFilter : public QObject {
public:
    explicit KeyFilter(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        // A filter on the application also sees events sent to objects that are not widgets, such
        // as QWindow; those pass through untouched.
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w)
            return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        const int key = ke->key();
        if (key == 0 || key == Qt::Key_unknown || key == Qt::Key_Shift || key == Qt::Key_Control ||
            key == Qt::Key_Alt || key == Qt::Key_Meta)
            return false;
        QWidget* window = w->window();
        // A window without the property yields a null pointer here, so plain Qt windows keep their
        // keys.
        auto* form = static_cast<TForm*>(window->property("tavelinForm").value<void*>());
        if (!form || !form->Menu())
            return false;
        // Qt marks keypad keys with an extra modifier bit; without clearing it, Ctrl+5 on the
        // keypad would differ from Ctrl+5 on the main row.
        const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
        // Modifier bits and key code share one integer: Ctrl+N is 0x04000000 | 0x4E = 0x0400004E.
        const TShortCut s = QKeyCombination(mods, static_cast<Qt::Key>(key)).toCombined();
        if (TMenuItem* item = form->Menu()->FindShortCut(s)) {
            item->userClick();
            return true;
        }
        return false;
    }
};

} // namespace

TApplication* Application = &theApplication;

TApplication::TApplication() = default;

TApplication::~TApplication()
{
    Application = nullptr;
}

// QApplication keeps the reference to argc, so argc and argv must outlive it.
void TApplication::Initialize(int& argc, char** argv)
{
    if (!QCoreApplication::instance())
        ownApp_ = std::make_unique<QApplication>(argc, argv);
    installKeyFilter();
}

void TApplication::installKeyFilter()
{
    // Without a Qt application the flag stays false, so the later calls from addForm and Run can
    // still install the filter, and only once.
    if (filterInstalled_ || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installEventFilter(new KeyFilter(QCoreApplication::instance()));
    filterInstalled_ = true;
}

bool TApplication::setToolkitLanguage(const std::string& code)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    // The new texts are loaded before the old ones are deleted, so a failed load leaves the
    // current language in place.
    auto* texts = new QTranslator(app);
    if (!texts->load(QStringLiteral("qtbase_") + QString::fromStdString(code),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete texts;
        return false;
    }
    delete toolkitTexts.data();   // uninstalls itself
    QCoreApplication::installTranslator(texts);
    toolkitTexts = texts;
    // Dates, sizes and file types in the dialogs follow the same language.
    QLocale::setDefault(QLocale(QString::fromStdString(code)));
    return true;
}

std::string TApplication::ExeName() const
{
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath().toStdString() : std::string();
}

// Registering a form twice has no effect. The list holds plain pointers, and the destructor does
// not delete the forms.
void TApplication::addForm(TForm* form)
{
    installKeyFilter();
    if (std::find(forms_.begin(), forms_.end(), form) != forms_.end())
        return;
    forms_.push_back(form);
    if (!mainForm_)
        mainForm_ = form;
}

void TApplication::Run()
{
    installKeyFilter();
    // QCoreApplication::quit does nothing before the loop starts, so the flag is what makes an
    // earlier Terminate count.
    if (terminated_)
        return;
    if (mainForm_ && !mainForm_->Visible())
        mainForm_->Show();
    running_ = true;
    QCoreApplication::exec();
    running_ = false;
}

void TApplication::Terminate()
{
    terminated_ = true;
    QCoreApplication::quit();
}

void TApplication::ProcessMessages()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::HandleMessage(int maxMs)
{
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
    if (!d)
        return;
    // The timer has no slot: its firing is itself the event that ends the wait. With maxMs = 50
    // the wait lasts about 50 ms at most; a negative value starts no timer.
    QTimer wake;
    if (maxMs >= 0) {
        wake.setSingleShot(true);
        wake.start(maxMs);
    }
    d->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    ProcessMessages();
}

bool TApplication::Call(const std::function<void()>& handler) noexcept
{
    if (!handler)
        return true;
    try {
        handler();
        return true;
    } catch (const EAbort&) {
        // Stands before the general clause because the first matching one is taken; this keeps
        // EAbort away from the error box.
        return false;
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException("Exception inconnue");
    }
    return false;
}

void TApplication::Post(std::function<void()> call)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // Queued even when the caller is already on the application's thread, so the call never runs
    // inside Post.
    QMetaObject::invokeMethod(app, [call = std::move(call)] { Application->Call(call); }, Qt::QueuedConnection);
}

void TApplication::ShowException(const std::exception& e)
{
    ShowException(std::string(e.what()));
}

void TApplication::ShowException(const std::string& message)
{
    // The box shows the error's text as a sentence, ending in a full stop.
    const std::string text = message.empty() || message.back() == '.' ? message : message + ".";
    // A failure to show the box is swallowed, since Call is noexcept and reports its errors
    // through here.
    try {
        ::MessageBox(text, title_, MB_OK | MB_ICONSTOP);
    } catch (...) {
    }
}

bool TApplication::HelpCommand(unsigned command, unsigned long data)
{
    return WinHelp(mainForm_ ? mainForm_->Widget() : nullptr, helpFile_, command, data);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags)
{
    return ::MessageBox(text, caption, flags);
}
