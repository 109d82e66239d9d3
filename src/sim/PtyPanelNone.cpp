/*
 * Satisfies the PtyPanel interface on systems without pseudo-terminals: create makes no object and
 * reports the text of unavailableText, so callers fail with an explanation instead of needing
 * their own platform checks.
 */
#include "sim/PtyPanel.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

// Empty, yet it must be a complete type before the destructor below, because unique_ptr deletes it
// there.
struct PtyPanel::Impl {};

PtyPanel::PtyPanel(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

PtyPanel::~PtyPanel() = default;

QString PtyPanel::device() const
{
    return QString();
}

QString PtyPanel::linkPath() const
{
    return QString();
}

bool PtyPanel::available()
{
    return false;
}

QString PtyPanel::unavailableText()
{
    return QCoreApplication::translate(
        "PtyPanel",
        "Имитатор прибора на псевдотерминале есть только в Linux: в этой системе "
        "псевдотерминалов нет. Встроенный имитатор работает и здесь: в окне программы - "
        "пункт «Имитатор прибора (демонстрация)» в списке портов, в командной строке - "
        "sobytex-lk-cli download --port sim --out ФАЙЛ.mes.");
}

std::unique_ptr<PtyPanel> PtyPanel::create(const QString &, QString *error)
{
    // A caller not interested in the reason may pass null.
    if (error)
        *error = unavailableText();
    return nullptr;
}

bool PtyPanel::serve(PanelLine &, const std::atomic<bool> *, int)
{
    return false;
}
