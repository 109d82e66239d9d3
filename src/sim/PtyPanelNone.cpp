#include "sim/PtyPanel.h"

using namespace Qt::StringLiterals;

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

std::unique_ptr<PtyPanel> PtyPanel::create(const QString &, QString *error)
{
    if (error)
        *error = u"Имитатор на псевдотерминале есть только в Linux."_s;
    return nullptr;
}

bool PtyPanel::serve(PanelSimulator &, const std::atomic<bool> *, int)
{
    return false;
}
