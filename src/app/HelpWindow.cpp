#include "app/HelpWindow.h"

#include "common/UiLanguage.h"

#include <QAction>
#include <QEvent>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString helpFolder()
{
    return CurrentUiLanguage() == UiLanguage::English ? QStringLiteral("qrc:/help/en/")
                                                      : QStringLiteral("qrc:/help/");
}

} // namespace

QUrl HelpWindow::topicUrl(int topic)
{
    QString page = QStringLiteral("index.html");
    if (topic == 10)
        page = QStringLiteral("settings.html");
    else if (topic == StatsTopic)
        page = QStringLiteral("stats.html");
    return QUrl(helpFolder() + page);
}

QUrl HelpWindow::pageInLanguage(const QUrl &page)
{
    if (page.scheme() != QStringLiteral("qrc") || !page.path().startsWith(QStringLiteral("/help/")))
        return page;
    QUrl same(helpFolder() + page.fileName());
    same.setFragment(page.fragment());
    return same;
}

HelpWindow::HelpWindow(QWidget *home) : QWidget(home, Qt::Window), m_home(home)
{
    setObjectName(QStringLiteral("HelpWindow"));
    resize(PreferredSize);
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    auto *tools = new QToolBar(this);
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenExternalLinks(true);
    // The page fills the window; a frame of its own would only lose an edge at fractional scale
    // factors.
    m_browser->setFrameShape(QFrame::NoFrame);

    m_back = tools->addAction(QString(), m_browser, &QTextBrowser::backward);
    m_forward = tools->addAction(QString(), m_browser, &QTextBrowser::forward);
    tools->addSeparator();
    m_contents = tools->addAction(QString(), this, [this] { m_browser->setSource(topicUrl(1)); });
    m_back->setObjectName(QStringLiteral("Back"));
    m_forward->setObjectName(QStringLiteral("Forward"));
    m_contents->setObjectName(QStringLiteral("Contents"));
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::showTitle);
    retranslate();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(m_browser);
}

void HelpWindow::showTopic(int topic, QWidget *asker)
{
    m_browser->setSource(topicUrl(topic));
    QWidget *owner = asker ? asker->window() : m_home.data();
    const bool moved = owner && owner != parentWidget();
    if (moved)
        belongTo(owner);
    if (owner && (moved || isHidden()))
        placeBeside(owner);
    show();
    raise();
    activateWindow();
}

QUrl HelpWindow::currentPage() const
{
    return m_browser->source();
}

void HelpWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The page read goes on in the other language; the way back starts there.
        const QUrl page = m_browser->source();
        if (!page.isEmpty() && pageInLanguage(page) != page) {
            m_browser->setSource(pageInLanguage(page));
            m_browser->clearHistory();
        }
    }
    QWidget::changeEvent(event);
}

void HelpWindow::retranslate()
{
    m_back->setText(tr("← Назад"));
    m_forward->setText(tr("Вперёд →"));
    m_contents->setText(tr("Содержание"));
    showTitle();
}

void HelpWindow::showTitle()
{
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() ? tr("Справка Sobytex-LK")
                                   : tr("%1 — Справка Sobytex-LK").arg(title));
}

void HelpWindow::belongTo(QWidget *owner)
{
    if (QWidget *previous = parentWidget(); previous && previous != m_home)
        previous->removeEventFilter(this);
    // A new parent hides the window; the asker's dialog must be an ancestor for its modality to
    // let the help through.
    setParent(owner, windowFlags() | Qt::Window);
    if (owner != m_home)
        owner->installEventFilter(this);
}

bool HelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The dialog that asked has gone, and the help with it: back home, where it stood.
    if (event->type() == QEvent::Hide && watched == parentWidget() && m_home &&
        watched != m_home.data()) {
        const bool open = !isHidden();
        const QPoint where = pos();
        belongTo(m_home);
        move(where);
        if (open)
            show();
    }
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::placeBeside(QWidget *asker)
{
    const QScreen *screen = asker->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = asker->frameGeometry();
    // The window manager's frame round the help is as round the asker.
    const QRect inner = asker->geometry();
    const QSize decoration(frame.width() - inner.width(), frame.height() - inner.height());
    QSize outer = (PreferredSize + decoration).boundedTo(area.size());

    constexpr int Gap = 4;
    int rightRoom = area.right() - frame.right() - Gap;
    int leftRoom = frame.left() - area.left() - Gap;
    // A dialog in the middle of a small screen moves aside to leave the help readable room.
    const int readable = NarrowestReadable + decoration.width();
    if (asker != m_home && rightRoom < readable && leftRoom < readable &&
        rightRoom + leftRoom >= readable) {
        const int shift = leftRoom >= rightRoom ? -(readable - rightRoom) : readable - leftRoom;
        asker->move(asker->pos() + QPoint(shift, 0));
        frame.translate(shift, 0);
        rightRoom -= shift;
        leftRoom += shift;
    }
    const bool right = rightRoom >= outer.width() || rightRoom >= leftRoom;
    const int room = right ? rightRoom : leftRoom;
    // Narrower beside the asker rather than over it, while the pages stay readable there.
    if (room < outer.width() && room - decoration.width() >= NarrowestReadable)
        outer.setWidth(room);
    int x;
    if (room >= outer.width())
        x = right ? frame.right() + 1 + Gap : frame.left() - Gap - outer.width();
    else // over the asker, on the side with more room, within the screen
        x = right ? area.right() + 1 - outer.width() : area.left();
    const int y = std::clamp(frame.top(), area.top(), area.bottom() + 1 - outer.height());
    resize(outer - decoration);
    move(x, y);
}
