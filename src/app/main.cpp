/*
 * Starts the program: sets up the application, checks that the needed text codec is there, builds
 * the main window with its dialogs and runs the event loop. Errors thrown while the window is
 * built are caught in main, those thrown by event handlers in notify, since no exception may pass
 * through Qt's event loop.
 */
#include "app/Main.h"
#include "app/About.h"
#include "app/Application.h"
#include "app/WidgetPrompts.h"
#include "archive/Settings.h"
#include "common/ActionError.h"
#include "common/Cp1251.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>

#include <exception>
#include <memory>

namespace {

// Handlers show their own errors; this is the last net for one that escapes anyway: the error
// box, and the program goes on.
class Application : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const ActionError &e) {
            showError(e.message());
        } catch (const std::exception &e) {
            showError(QString::fromLocal8Bit(e.what()));
        }
        // Reports the event as not handled after the error box; the loop then goes on with the
        // next one.
        return false;
    }

    static void showError(const QString &text)
    {
        QMessageBox::critical(activeWindow(), MessageCaption(), text);
    }
};

} // namespace

int main(int argc, char **argv)
{
    Application app(argc, argv);
    SetUpApplication();
    // Checked before any window is built; without the codec the program ends with code 1.
    if (!Cp1251::codecAvailable()) {
        Application::showError(Cp1251::codecMissingText());
        return 1;
    }

    // The main window first, then the dialogs that read it while they are built.
    WidgetPrompts prompts(nullptr);
    // Declared after app and prompts, so it is destroyed before them; the window is given a
    // reference to prompts.
    std::unique_ptr<MainWindow> form;
    try {
        form = std::make_unique<MainWindow>(prompts);
        // The window needs the prompts to be built, so they start without a parent and get it
        // here.
        prompts.setParent(form.get());
        auto *settings = new ArchiveSettingsDialog(form.get(), form->settingsState(), prompts,
                                                   QDir::currentPath());
        MainWindow *window = form.get();
        settings->setHelpHook(
            [window, settings](int topic) { window->showHelpTopic(topic, settings); });
        form->setSettingsDialog(settings);
        form->setAboutBox(new AboutBox(form->versionText(), form.get()));
    } catch (const ActionError &e) {
        Application::showError(e.message());
        return 0;
    } catch (const std::exception &e) {
        Application::showError(QString::fromLocal8Bit(e.what()));
        return 0;
    }
    form->show();
    QApplication::exec();
    return 0;
}
