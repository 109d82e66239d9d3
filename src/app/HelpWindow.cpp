#include "app/HelpWindow.h"

#include <QAction>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

QUrl HelpWindow::topicUrl(int topic)
{
    switch (topic) {
    case 10:
        return QUrl(QStringLiteral("qrc:/help/settings.html"));
    default:
        return QUrl(QStringLiteral("qrc:/help/index.html"));
    }
}

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Справка Sobytex-LK"));
    resize(760, 600);

    auto *tools = new QToolBar(this);
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_browser = new QTextBrowser(this);
    m_browser->setOpenExternalLinks(true);

    QAction *back = tools->addAction(QStringLiteral("← Назад"), m_browser, &QTextBrowser::backward);
    QAction *forward =
        tools->addAction(QStringLiteral("Вперёд →"), m_browser, &QTextBrowser::forward);
    tools->addSeparator();
    tools->addAction(QStringLiteral("Содержание"), this, [this] { showTopic(1); });
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Справка Sobytex-LK")
                                       : title + QStringLiteral(" — Справка Sobytex-LK"));
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(m_browser);
}

void HelpWindow::showTopic(int topic)
{
    m_browser->setSource(topicUrl(topic));
    show();
    raise();
    activateWindow();
}

QUrl HelpWindow::currentPage() const
{
    return m_browser->source();
}
