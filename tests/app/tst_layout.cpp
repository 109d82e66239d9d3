// Every window, tab, dialog and drop-down list at the text size the environment sets
// (QT_FONT_DPI 96, 120 or 144: 100, 125 and 150 %): no text cut, frames drawn whole, long lists
// no taller than the screen can comfortably show. A picture of each goes to
// build/screenshots/<percent>/ for looking at. With SOBYTEX_TEST_LANGUAGE=en the window is
// switched to English through its language menu first (English texts are longer), and the
// pictures go to build/screenshots/en-<percent>/.
#include "support/FindWidget.h"
#include "support/ScriptedPrompts.h"

#include "app/About.h"
#include "app/Application.h"
#include "app/ElidingLabel.h"
#include "app/EventListDialog.h"
#include "app/FindBar.h"
#include "app/HelpWindow.h"
#include "app/Main.h"
#include "app/PortComboBox.h"
#include "app/StatsChart.h"
#include "app/StatsWindow.h"
#include "app/TopBars.h"
#include "app/WidgetPrompts.h"
#include "archive/Settings.h"
#include "common/Cp1251.h"
#include "common/UiLanguage.h"
#include "filter/CriteriaPanel.h"
#include "link/PortNames.h"
#include "sim/DemoLog.h"
#include "sim/PortFactory.h"
#include "sim/SimulatedPanelPort.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <QtMath>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

QString describe(const QWidget *w, const QString &text)
{
    return u"%1 %2 «%3» %4x%5"_s
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text)
        .arg(w->width())
        .arg(w->height());
}

bool fitsIn(const QSize &needed, const QSize &size)
{
    return needed.width() <= size.width() && needed.height() <= size.height();
}

// The width a combo box gives its current item's text.
int comboTextWidth(const QComboBox *combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    return field.width() - 2; // the style keeps a pixel clear on each side
}

// The width a line edit gives its text.
int lineEditTextWidth(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right() - 4; // 2 on each side
}

// Texts the window does not show whole, and widgets squeezed below what their contents need.
QStringList cutTexts(QWidget *window)
{
    QStringList cut;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() != window || !w->isVisibleTo(window))
            continue;
        const QFontMetrics metrics = w->fontMetrics();
        if (auto *eliding = qobject_cast<ElidingLabel *>(w)) {
            // Shortened on purpose where room is short, as long as its tooltip has it whole.
            if (!eliding->showsAll() && eliding->toolTip() != eliding->fullText())
                cut << describe(w, eliding->fullText());
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->text().isEmpty())
                continue;
            const bool fits = label->wordWrap()
                                  ? label->heightForWidth(label->width()) <= label->height()
                                  : fitsIn(label->sizeHint(), label->size());
            if (!fits)
                cut << describe(w, label->text());
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (!button->text().isEmpty() && !fitsIn(button->sizeHint(), button->size()))
                cut << describe(w, button->text());
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            if (!fitsIn(group->minimumSizeHint(), group->size()))
                cut << describe(w, group->title());
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // The port list names the system's own devices too, as long as they come; the
            // entries the program names itself must show whole.
            const bool ports = qobject_cast<PortComboBox *>(w) != nullptr;
            for (int i = 0; i < combo->count(); ++i) {
                const QString text = combo->itemText(i);
                if (ports && !text.startsWith(u"com "_s) && text != SimulatedPanelText())
                    continue;
                if (metrics.horizontalAdvance(text) > comboTextWidth(combo))
                    cut << describe(w, text);
            }
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            if (metrics.horizontalAdvance(edit->text()) > lineEditTextWidth(edit))
                cut << describe(w, edit->text());
        } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            if (tabs->sizeHint().width() > tabs->width())
                cut << describe(w, u"tabs"_s);
        } else if (auto *menu = qobject_cast<QMenuBar *>(w)) {
            if (menu->sizeHint().width() > menu->width())
                cut << describe(w, u"menu"_s);
        } else if (auto *header = qobject_cast<QHeaderView *>(w)) {
            const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, w);
            for (int s = 0; s < header->count(); ++s) {
                const QString text =
                    header->model()->headerData(s, header->orientation()).toString();
                if (!header->isSectionHidden(s) &&
                    header->fontMetrics().horizontalAdvance(text) + 2 * margin >
                        header->sectionSize(s))
                    cut << describe(w, text);
            }
        } else if (auto *table = qobject_cast<QTableView *>(w)) {
            // The rows in view, each cell within its column.
            const int margin =
                table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
            const QAbstractItemModel *model = table->model();
            const int first = table->rowAt(0);
            const int last = table->rowAt(table->viewport()->height() - 1);
            for (int r = qMax(first, 0); first >= 0 && r <= (last < 0 ? first : last); ++r) {
                for (int c = 0; c < model->columnCount(); ++c) {
                    const QString text = model->data(model->index(r, c)).toString();
                    if (table->fontMetrics().horizontalAdvance(text) + 2 * margin >
                        table->columnWidth(c))
                        cut << describe(w, text);
                }
            }
        }
        // Contents squeezed below their minimum are cut too, texts or frames.
        if (const QLayout *layout = w->layout()) {
            if (!fitsIn(layout->totalMinimumSize(), w->size()))
                cut << describe(w, u"layout needs %1x%2"_s.arg(layout->totalMinimumSize().width())
                                       .arg(layout->totalMinimumSize().height()));
        }
    }
    return cut;
}

// The darkest line of a band along one side of a picture: its mean darkness (0 white .. 255
// black) over the middle three fifths of the side. The band runs inwards from the side at
// offset, width pixels deep.
double edgeInk(const QImage &image, const QRect &area, int side, int offset, int width)
{
    double darkest = 0;
    for (int d = offset; d < offset + width; ++d) {
        double sum = 0;
        int n = 0;
        const bool across = side == Qt::TopEdge || side == Qt::BottomEdge;
        const int length = across ? area.width() : area.height();
        for (int q = length / 5; q < length * 4 / 5; ++q) {
            QPoint p;
            switch (side) {
            case Qt::TopEdge:
                p = QPoint(area.left() + q, area.top() + d);
                break;
            case Qt::BottomEdge:
                p = QPoint(area.left() + q, area.bottom() - d);
                break;
            case Qt::LeftEdge:
                p = QPoint(area.left() + d, area.top() + q);
                break;
            default:
                p = QPoint(area.right() - d, area.top() + q);
                break;
            }
            if (!image.rect().contains(p))
                continue;
            sum += 255 - qGray(image.pixel(p));
            ++n;
        }
        if (n > 0)
            darkest = qMax(darkest, sum / n);
    }
    return darkest;
}

// Frames (group boxes and framed panels) that the window draws fainter at an edge than the frame
// draws itself: at a fractional scale factor (125 %, 150 %) a line along an edge can fall outside
// the painted area.
QStringList brokenFrames(QWidget *window)
{
    const QImage image = window->grab().toImage();
    const double dpr = image.devicePixelRatio();
    QStringList broken;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->width() < 40 || w->height() < 30)
            continue;
        auto *frame = qobject_cast<QFrame *>(w);
        if (!qobject_cast<QGroupBox *>(w) &&
            (!frame || qobject_cast<QLabel *>(w) || frame->frameShape() == QFrame::NoFrame))
            continue;
        // Drawn on its own, the frame starts on a whole pixel.
        const QImage own = w->grab().toImage();
        const QPointF at = QPointF(w->mapTo(window, QPoint(0, 0))) * dpr;
        // Inside a scroll area only the part in view is shown, and only the sides in view are
        // looked at.
        const QRect seen = w->visibleRegion().boundingRect();
        const QRect ownSeen(
            QPoint(qRound(seen.left() * dpr), qRound(seen.top() * dpr)),
            QPoint(qRound((seen.right() + 1) * dpr) - 1, qRound((seen.bottom() + 1) * dpr) - 1));
        const QRect ownArea = ownSeen & own.rect();
        const QRect inWindow = ownArea.translated(qRound(at.x()), qRound(at.y()));
        const bool inView[] = {seen.top() <= 0, seen.bottom() >= w->height() - 1, seen.left() <= 0,
                               seen.right() >= w->width() - 1};
        const int band = qCeil(5 * dpr);
        const char *sides[] = {"top", "bottom", "left", "right"};
        const int edges[] = {Qt::TopEdge, Qt::BottomEdge, Qt::LeftEdge, Qt::RightEdge};
        for (int i = 0; i < 4; ++i) {
            if (!inView[i] || ownArea.width() < 40 || ownArea.height() < 30)
                continue;
            const double expected = edgeInk(own, ownArea, edges[i], 0, band);
            const double shown = edgeInk(image, inWindow, edges[i], -2, band + 4);
            if (expected >= 15 && shown < expected * 0.6)
                broken << u"%1 %2: %3 edge %4 of %5"_s
                              .arg(QString::fromLatin1(w->metaObject()->className()),
                                   w->objectName(), QLatin1String(sides[i]))
                              .arg(shown, 0, 'f', 0)
                              .arg(expected, 0, 'f', 0);
        }
    }
    return broken;
}

// A window not wholly within its screen's free area (to a pixel: the logical size is rounded at
// 125 %): its place, else nothing.
QString offScreen(const QWidget *window)
{
    const QRect screen = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (screen.adjusted(-1, -1, 1, 1).contains(frame))
        return {};
    return u"%1 at %2,%3 %4x%5 off the screen"_s.arg(window->objectName())
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height());
}

// The language the environment asks for: English for SOBYTEX_TEST_LANGUAGE=en, else Russian.
bool englishRun()
{
    return qEnvironmentVariable("SOBYTEX_TEST_LANGUAGE") == u"en"_s;
}

} // namespace

class TestLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void mainWindowTabs();
    void findBars();
    void dialogs();
    void boxes_data();
    void boxes();
    void dropDownLists();
    void longDeviceNameShowsShortened();
    void fileMenuAndPrintPreview();
    void statistics();
    void statisticsOverYears();
    void mainWindowGrowsWithItsTables();

private:
    // Saves the picture and checks its texts and frames.
    void look(QWidget *window, const QString &name);
    void startWindow();
    // A word of the alarms' event text as the table shows it, in the language shown.
    QString alarmWord() const;

    QString m_folder;
    QTemporaryDir m_settingsDir;
    ScriptedPrompts m_prompts{ScriptedPrompts::Decline};
    std::unique_ptr<MainWindow> m_form;
    ArchiveSettingsDialog *m_settings = nullptr;
};

void TestLayout::initTestCase()
{
    SetUpApplication();
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int percent =
        qRound(screen->devicePixelRatio() * screen->logicalDotsPerInch() / 96.0 * 100);
    qInfo("text size %d %%, screen %dx%d", percent, screen->availableGeometry().width(),
          screen->availableGeometry().height());
    // A laptop's screen has pictures of its own.
    // The screen's own pixels: its logical width shrinks with the scale.
    const bool laptop = qRound(screen->geometry().width() * screen->devicePixelRatio()) < 1920;
    const QString screenName = laptop ? u"laptop-"_s : QString();
    const QString languageName = englishRun() ? u"en-"_s : QString();
    m_folder = QStringLiteral(SOBYTEX_SCREENSHOT_DIR "/") + screenName + languageName +
               QString::number(percent);
    QVERIFY(QDir().mkpath(m_folder));
    // A first start is Russian.
    UseUiLanguage(UiLanguage::Russian);
    startWindow();
}

void TestLayout::startWindow()
{
    m_form = std::make_unique<MainWindow>(m_prompts, QDate(2007, 3, 15));
    m_settings = new ArchiveSettingsDialog(m_form.get(), m_form->settingsState(), m_prompts,
                                           m_settingsDir.path());
    m_form->setSettingsDialog(m_settings);
    MainWindow *form = m_form.get();
    ArchiveSettingsDialog *settings = m_settings;
    m_settings->setHelpHook([form, settings](int topic) { form->showHelpTopic(topic, settings); });
    m_form->setReceptionPause(1);
    m_form->setPortFactory([](const PortEntry &, int) -> std::unique_ptr<BytePort> {
        return std::make_unique<SimulatedPanelPort>(
            DemoLog::make(DemoLog::DefaultSeed, DemoLog::DefaultEvents,
                          QDateTime(QDate(2007, 3, 14), QTime(18, 0))),
            PanelSimulator::Options{}, 5);
    });
    auto *ports = childNamed<PortComboBox>(*m_form, "PortNumber");
    ports->setCurrentIndex(ports->count() - 1); // the longest entry
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // The English run switches as a user does, with the window and its dialogs already laid out
    // in Russian, and then downloads.
    if (englishRun()) {
        childNamed<QAction>(*m_form, "EnglLang")->trigger();
        QCOMPARE(CurrentUiLanguage(), UiLanguage::English);
        QApplication::processEvents();
    }
    childNamed<QPushButton>(*m_form, "ReadButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!m_form->receptionRunning(), 20000);
    QApplication::processEvents();
    m_prompts.take();
}

QString TestLayout::alarmWord() const
{
    if (!englishRun())
        return u"тревога"_s;
    // The event column's text of an alarm, whatever language the table shows it in (the model
    // leaves out the heading row).
    const QAbstractItemModel *model = childNamed<QTableView>(*m_form, "StringGrid1")->model();
    for (int r = 1; r < model->rowCount(); ++r) {
        if (m_form->events().cell(3, r).startsWith(u"Тревога"_s))
            return model->data(model->index(r - 1, 3)).toString().section(u' ', 0, 0).toLower();
    }
    return {};
}

void TestLayout::look(QWidget *window, const QString &name)
{
    QApplication::processEvents();
    QVERIFY(window->grab().save(m_folder + u'/' + name + u".png"_s));
    const QStringList cut = cutTexts(window);
    QVERIFY2(cut.isEmpty(), qPrintable(name + u": "_s + cut.join(u"; "_s)));
    const QStringList broken = brokenFrames(window);
    QVERIFY2(broken.isEmpty(), qPrintable(name + u": "_s + broken.join(u"; "_s)));
    // The whole window on the screen.
    const QRect screen = window->screen()->availableGeometry();
    QVERIFY2(window->frameGeometry().width() <= screen.width() + 1 &&
                 window->frameGeometry().height() <= screen.height() + 1,
             qPrintable(name + u" larger than the screen"_s));
    // Within a pixel: the screen's logical size is rounded at 125 %.
    if (window->isWindow())
        QVERIFY2(screen.adjusted(-1, -1, 1, 1).contains(window->frameGeometry()),
                 qPrintable(name + u" not within the screen's free area"_s));
}

void TestLayout::mainWindowTabs()
{
    MainWindow &form = *m_form;
    QVERIFY(form.events().rowCount() > 100);
    look(&form, u"main-events"_s);

    // Every criterion enabled, so each control shows as in use.
    childNamed<QTabWidget>(form, "PageControl1")->setCurrentIndex(1);
    CriteriaPanel *panel = childNamed<CriteriaPanel>(form, "Panel1");
    for (QCheckBox *box :
         {childNamed<QCheckBox>(*panel, "BySystem"), childNamed<QCheckBox>(*panel, "ByObject"),
          childNamed<QCheckBox>(*panel, "ByDate"), childNamed<QCheckBox>(*panel, "ByEvent"),
          childNamed<QCheckBox>(*panel, "ByConfirm"), childNamed<QCheckBox>(*panel, "Rpu"),
          childNamed<QCheckBox>(*panel, "Rpd"), childNamed<QCheckBox>(*panel, "zone")})
        box->click();
    look(&form, u"main-filters"_s);

    childNamed<QPushButton>(*panel, "RunSearch")->click();
    QVERIFY(childNamed<QTabWidget>(form, "PageControl1")->isTabVisible(2));
    QCOMPARE(childNamed<QTabWidget>(form, "PageControl1")->currentIndex(), 2);
    look(&form, u"main-report"_s);
}

void TestLayout::findBars()
{
    // Under the report table, then under the event table, with matches marked.
    MainWindow &form = *m_form;
    QVERIFY(childNamed<QTabWidget>(form, "PageControl1")->isTabVisible(2));
    for (int tab : {2, 0}) {
        childNamed<QTabWidget>(form, "PageControl1")->setCurrentIndex(tab);
        childNamed<QAction>(form, "Find")->trigger();
        auto *bar =
            childNamed<QTabWidget>(form, "PageControl1")->currentWidget()->findChild<FindBar *>();
        QVERIFY(bar && bar->isVisible());
        childNamed<QLineEdit>(*bar, "FindText")->setText(alarmWord());
        QTRY_VERIFY(!bar->searching());
        QVERIFY(bar->matchCount() > 0);
        look(&form, tab == 0 ? u"main-find-events"_s : u"main-find-report"_s);
        bar->closeBar();
    }
    // Going to a match selects its row; the later pictures are of unselected tables.
    childNamed<QTableView>(form, "StringGrid1")->clearSelection();
    childNamed<QTableView>(form, "StringGrid2")->clearSelection();
}

void TestLayout::dialogs()
{
    m_settings->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_settings));
    look(m_settings, u"settings"_s);
    // Its help opens beside it, narrower where the screen leaves less room, never over it.
    childNamed<QPushButton>(*m_settings, "HelpBut")->click();
    HelpWindow *settingsHelp = m_form->helpWindow();
    QVERIFY(QTest::qWaitForWindowExposed(settingsHelp));
    const QRect screen = m_settings->screen()->availableGeometry();
    QVERIFY(screen.contains(settingsHelp->frameGeometry()));
    QVERIFY(!settingsHelp->frameGeometry().intersects(m_settings->frameGeometry()));
    look(settingsHelp, u"help-settings"_s);
    settingsHelp->close();
    childNamed<QPushButton>(*m_settings, "CancelBut")->click();

    AboutBox about(childNamed<QLabel>(*m_form->centralWidget(), "Label1")->text(), m_form.get());
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    look(&about, u"about"_s);
    about.close();

    m_form->showHelpTopic(1);
    HelpWindow *help = m_form->helpWindow();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    look(help, u"help"_s);
    help->showMaximized();
    QTRY_VERIFY(help->isMaximized());
    look(help, u"help-maximized"_s);
    help->showNormal();
    help->close();

    // The open dialog, Qt's own.
    WidgetPrompts prompts(m_form.get());
    bool seen = false;
    QString placeFault;
    QTimer::singleShot(0, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            seen = QTest::qWaitForWindowExposed(dialog) &&
                   dialog->grab().save(m_folder + u"/file-dialog.png"_s);
            placeFault = offScreen(dialog);
            dialog->reject();
        }
    });
    if (englishRun())
        prompts.openFile(
            {u"Open a file of events"_s, u"Log files (*.mes)|*.mes"_s, u"cfg"_s, QString()});
    else
        prompts.openFile({u"Открыть файл с событиями"_s, u"Файлы конфигурации (*.mes)|*.mes"_s,
                          u"cfg"_s, QString()});
    QVERIFY(seen);
    QVERIFY2(placeFault.isEmpty(), qPrintable(placeFault));
}

void TestLayout::boxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("message") << u"message"_s;
    QTest::newRow("question") << u"question"_s;
    QTest::newRow("error") << u"error"_s;
}

void TestLayout::boxes()
{
    QFETCH(QString, box);
    WidgetPrompts prompts(m_form.get());
    QStringList cut;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        if (auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            seen = QTest::qWaitForWindowExposed(shown) &&
                   shown->grab().save(m_folder + u'/' + box + u".png"_s);
            cut = cutTexts(shown) << offScreen(shown);
            cut.removeAll(QString());
            shown->done(QMessageBox::No);
        }
    });
    // Texts of the program's own length in the language shown: English ones are longer.
    if (englishRun() && box == u"message"_s)
        prompts.message(u"Reception of the event log completed successfully. 300 events in all."_s);
    else if (englishRun() && box == u"question"_s)
        prompts.question(u"The 'Log contents' tab holds unsaved events. Go on with leaving the "
                         u"program and write them to disk? "_s);
    else if (englishRun())
        prompts.error(u"The file \"/home/user/журналы/report-LK_5-March.mes\" could not be opened: "
                      u"Permission denied. Check the file's permissions and try again."_s);
    else if (box == u"message"_s)
        prompts.message(u"Прием журнала событий успешно завершен. Всего 300 событий."_s);
    else if (box == u"question"_s)
        prompts.question(u"На вкладке 'Содержимое журнала' есть несохраненные события. "
                         u"Продолжить процедуру выхода из программы с записью их на диск? "_s);
    else
        prompts.error(u"Файл «/home/user/журналы/report-LK_5-March.mes» не удалось открыть: "
                      u"Отказано в доступе. Проверьте права на файл и повторите."_s);
    QVERIFY(seen);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; "_s)));
}

void TestLayout::dropDownLists()
{
    // Each list drops down whole on the screen, its entries whole, and no taller than half the
    // screen: long lists scroll.
    childNamed<QTabWidget>(*m_form, "PageControl1")->setCurrentIndex(1);
    m_settings->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_settings));
    QList<QComboBox *> combos = m_form->findChildren<QComboBox *>();
    QStringList problems;
    for (QComboBox *combo : combos) {
        if (!combo->isVisible() || !combo->isEnabled())
            continue;
        combo->showPopup();
        QWidget *popup = combo->view()->window();
        QTRY_VERIFY(popup->isVisible());
        const QRect screen = combo->screen()->availableGeometry();
        const QRect shown = popup->frameGeometry();
        const QString name = combo->objectName();
        if (!screen.contains(shown))
            problems << name + u" off the screen"_s;
        if (shown.height() > screen.height() / 2)
            problems << name + u" %1 tall"_s.arg(shown.height());
        QAbstractItemView *view = combo->view();
        if (combo->count() > combo->maxVisibleItems() && !view->verticalScrollBar()->isVisible())
            problems << name + u" scrolls without a scroll bar"_s;
        if (view->sizeHintForColumn(0) > view->viewport()->width())
            problems << name + u" entries %1 wide in %2"_s.arg(view->sizeHintForColumn(0))
                                   .arg(view->viewport()->width());
        if (name == u"YearFrom"_s || name == u"PortNumber"_s)
            QVERIFY(popup->grab().save(m_folder + u"/list-"_s + name + u".png"_s));
        combo->hidePopup();
        QTRY_VERIFY(!popup->isVisible());
    }
    childNamed<QPushButton>(*m_settings, "CancelBut")->click();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"; "_s)));
}

void TestLayout::longDeviceNameShowsShortened()
{
    // A device the system names at length: shortened with "…" in the box, whole in its tooltip
    // and in the list; the program's own entries whole, with no tooltip.
    PortComboBox *ports = childNamed<PortComboBox>(*m_form, "PortNumber");
    const QString device = u"/dev/ttyUSB0 — CP2102N USB to UART Bridge Controller, серийный 0001"_s;
    ports->addItem(device);
    ports->setCurrentIndex(ports->count() - 1);
    QVERIFY(ports->shownText().endsWith(u'…'));
    QVERIFY(device.startsWith(ports->shownText().chopped(1)));
    QCOMPARE(ports->toolTip(), device);
    ports->setCurrentIndex(ports->count() - 2);
    QCOMPARE(ports->shownText(), SimulatedPanelText());
    QCOMPARE(ports->toolTip(), QString());
    ports->removeItem(ports->count() - 1);
}

void TestLayout::fileMenuAndPrintPreview()
{
    // The menu with the print, PDF and CSV items, and the preview of the event table's pages.
    childNamed<QTabWidget>(*m_form, "PageControl1")->setCurrentIndex(0);
    childNamed<QMenu>(*m_form, "N2")->popup(m_form->mapToGlobal(QPoint(0, 0)));
    QTRY_VERIFY(childNamed<QMenu>(*m_form, "N2")->isVisible());
    look(childNamed<QMenu>(*m_form, "N2"), u"menu-file"_s);
    childNamed<QMenu>(*m_form, "N2")->hide();

    bool seen = false;
    QString placeFault;
    QTimer::singleShot(0, [&] {
        if (auto *preview =
                qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget())) {
            seen = QTest::qWaitForWindowExposed(preview) &&
                   preview->grab().save(m_folder + u"/print-preview.png"_s);
            placeFault = offScreen(preview);
            preview->reject();
        }
    });
    childNamed<QAction>(*m_form, "PrintTable")->trigger();
    QVERIFY(seen);
    QVERIFY2(placeFault.isEmpty(), qPrintable(placeFault));
    QVERIFY(m_prompts.take().isEmpty());
}

void TestLayout::statistics()
{
    childNamed<QTabWidget>(*m_form, "PageControl1")->setCurrentIndex(0);
    childNamed<QAction>(*m_form, "Statistics")->trigger();
    StatsWindow *window = m_form->statsWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    look(window, u"statistics"_s);
    // Clear of the main window's buttons, wherever it stands.
    const QWidget *side = childNamed<QPushButton>(*m_form, "ReadButton")->parentWidget();
    QVERIFY(
        !window->frameGeometry().intersects(QRect(side->mapToGlobal(QPoint(0, 0)), side->size())));

    // Maximised, the day chart takes the room (on a low screen, the room left by the others).
    const StatsChart *chart = childNamed<StatsChart>(*window, "StatsChart");
    const QSize normal = chart->size();
    window->showMaximized();
    QTRY_VERIFY(window->isMaximized());
    QTRY_VERIFY(chart->size() != normal);
    QVERIFY(chart->width() >= normal.width() && chart->height() >= normal.height());
    look(window, u"statistics-maximized"_s);
    window->showNormal();
    QTRY_VERIFY(!window->isMaximized());

    TopBars *zones = window->topBars(SourceKind::Zone, EventKind::Alarm);
    QVERIFY(!zones->top().empty());
    QTest::mouseClick(zones, Qt::LeftButton, {}, zones->barRect(0).center().toPoint());
    QVERIFY(window->eventList());
    QVERIFY(QTest::qWaitForWindowExposed(window->eventList()));
    look(window->eventList(), u"statistics-list"_s);
    window->close();
}

void TestLayout::statisticsOverYears()
{
    // Two and a half years of a busy site: bars by week or month, the axis by months or quarters.
    const char16_t *const kinds[] = {
        u"Тревога *объект*Тревога ШС:*пульт- - 3- - - - - *",
        u"Неисправность*система*Нет связи:*РПУ%1*",
        u"Восстановление*система*Восст.связи:*РПУ%1*",
        u"Взят *объект%1**РПД%1*",
        u"Снят *объект%1**РПД%1*",
        u"ПОЖАР *объект*Пожар ШС:*РПУ2- 2- - - - - - *",
        u"Тревога *объект%1*Тревога ШС:*- - - - 5- - - *",
        u"Принял по коду*3*Номер события*7*",
    };
    EventTable table;
    table.setRowCount(1);
    QDateTime when(QDate(2006, 11, 20), QTime(8, 0));
    for (int i = 0; i < 6000; ++i) {
        when = when.addSecs(60 * (17 + (i * 7919) % 331));
        const QString cells = QString::fromUtf16(kinds[(i * 31 + i / 97) % 8]);
        const QString line = when.toString(u"dd.MM.yy*HH:mm:ss*"_s) +
                             (cells.contains(u"%1"_s) ? cells.arg(1 + (i * 13) % 9) : cells);
        table.appendEventLine(Cp1251::encode(line));
    }
    ScriptedPrompts prompts{ScriptedPrompts::Complain};
    StatsWindow window(table, false, prompts, m_form.get());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(childNamed<StatsChart>(window, "StatsChart")->timeline().span != BarSpan::Day);
    look(&window, u"statistics-years"_s);

    // One day: one bar, no wider than a few lines of text.
    EventTable day;
    day.setRowCount(1);
    for (int i = 0; i < 5; ++i) {
        const QString cells = QString::fromUtf16(kinds[i]);
        day.appendEventLine(Cp1251::encode(u"05.03.07*1%1:00:00*"_s.arg(i) +
                                           (cells.contains(u"%1"_s) ? cells.arg(2) : cells)));
    }
    StatsWindow oneDay(day, false, prompts, m_form.get());
    oneDay.show();
    QVERIFY(QTest::qWaitForWindowExposed(&oneDay));
    QCOMPARE(childNamed<StatsChart>(oneDay, "StatsChart")->timeline().bars.size(), size_t(1));
    QVERIFY(childNamed<StatsChart>(oneDay, "StatsChart")->barRect(0).width() <=
            oneDay.fontMetrics().height() * 4 + 1);
    look(&oneDay, u"statistics-one-day"_s);
}

void TestLayout::mainWindowGrowsWithItsTables()
{
    MainWindow &form = *m_form;
    childNamed<QTabWidget>(form, "PageControl1")->setCurrentIndex(0);
    QApplication::processEvents();
    const QSize grid = childNamed<QTableView>(form, "StringGrid1")->size();
    const int side = childNamed<QPushButton>(form, "ReadButton")->width();
    const QRect screen = form.screen()->availableGeometry();
    // Opened at the designed size where that fits, else fitted into the screen's free area.
    QVERIFY(screen.contains(form.frameGeometry()));

    form.showMaximized();
    QTRY_VERIFY(form.isMaximized());
    // Within a pixel: the screen's logical size is rounded at 125 %.
    QTRY_VERIFY(qAbs(form.frameGeometry().width() - screen.width()) <= 1 &&
                qAbs(form.frameGeometry().height() - screen.height()) <= 1);
    look(&form, u"main-maximized"_s);
    // The tables take the room; the port panel and the buttons keep their size.
    QVERIFY(childNamed<QTableView>(form, "StringGrid1")->width() >= grid.width());
    QVERIFY(childNamed<QTableView>(form, "StringGrid1")->height() > grid.height());
    QCOMPARE(childNamed<QPushButton>(form, "ReadButton")->width(), side);
    childNamed<QTabWidget>(form, "PageControl1")->setCurrentIndex(2);
    QApplication::processEvents();
    QVERIFY(childNamed<QTableView>(form, "StringGrid2")->height() > grid.height());
    look(&form, u"main-maximized-report"_s);
    childNamed<QTabWidget>(form, "PageControl1")->setCurrentIndex(0);

    form.showNormal();
    QTRY_VERIFY(!form.isMaximized());
    QTRY_COMPARE(childNamed<QTableView>(form, "StringGrid1")->size(), grid);
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
