#include "app/Main.h"
#include "app/About.h"
#include "app/ProgramIcon.h"
#include "app/WidgetPrompts.h"
#include "common/ActionError.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>

#include <exception>
#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sobytex-lk"));
    QApplication::setApplicationDisplayName(QStringLiteral("Sobytex-LK"));
    QApplication::setApplicationVersion(QStringLiteral(SOBYTEX_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("sobytex-lk"));
    QApplication::setWindowIcon(ProgramIcon());

    // The main window first, then the dialogs that read it while they are built.
    WidgetPrompts prompts(nullptr);
    std::unique_ptr<TMainForm> form;
    try {
        form = std::make_unique<TMainForm>(prompts);
        prompts.setParent(form.get());
        form->setAboutForm(new TAboutForm(form->Label1->text(), form.get()));
    } catch (const ActionError &e) {
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), e.message());
        return 0;
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(),
                              QString::fromLocal8Bit(e.what()));
        return 0;
    }
    form->show();
    QApplication::exec();
    return 0;
}
