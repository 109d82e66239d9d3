// The tables in the English interface: what the grids show, what the find bar finds, and that
// what is saved stays the file it was, byte for byte.
#include "support/FindWidget.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include "app/Application.h"
#include "app/EventTableModel.h"
#include "app/FindBar.h"
#include "app/Main.h"
#include "common/Cp1251.h"
#include "common/UiLanguage.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool hasCyrillic(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x052F; });
}

// A log with texts of every sort: events, numbered sources, zones, an acceptance by code, a gap's
// marker row, an older log's arming and one text the vocabulary does not know (last row).
const QList<QByteArray> &logLines()
{
    static const QList<QByteArray> lines = [] {
        QList<QByteArray> out;
        for (const char16_t *line : {
                 u"05.03.07*09:00:00*Включение питания:*пульт***",
                 u"05.03.07*09:02:00*Тревога *объект*Тревога ШС:*пульт- - 3- - - - - *",
                 u"05.03.07*09:03:00*ОБЪЕКТ 12*:  автовзятие*РПД1  ШС:*1- - - - - - - *",
                 u"05.03.07*09:04:00*Принял по коду*5*Номер события*2*",
                 u" *!!!*ВОЗМОЖНА*ПОТЕРЯ СОБЫТИЙ*ЗА ПЕРИОД*2-3 мес.    !!!*",
                 u"06.03.07*10:01:00*Неисправность*система*Нет связи:*РПУ3*",
                 u"07.03.07*11:00:00*Взят автоматически*объект17**РПД5*",
                 u"08.03.07*12:00:00*Снят *объект Ёлка**пульт*",
             })
            out << Cp1251::encode(QStringView(line));
        return out;
    }();
    return lines;
}

struct Window {
    QTemporaryDir dir;
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    MainWindow form{prompts};
    QTableView *grid = childNamed<QTableView>(form, "StringGrid1");

    Window() { form.show(); }
    bool open(const QList<QByteArray> &lines)
    {
        const QString path = dir.filePath(u"log.mes"_s);
        if (!writeFile(path, logFileBytes(lines)))
            return false;
        prompts.files = {path};
        childNamed<QPushButton>(form, "LoadButton")->click();
        return grid->model()->rowCount() == lines.size();
    }
    QString shown(int row, int column) const
    {
        return grid->model()->index(row, column).data().toString();
    }
    QString heading(int column) const
    {
        return grid->model()->headerData(column, Qt::Horizontal).toString();
    }
    // Saves all into folder; the names of what it wrote there.
    QStringList saveInto(const QString &folder)
    {
        QDir().mkpath(folder);
        prompts.files = {folder + u"/saved.mes"_s};
        childNamed<QPushButton>(form, "SaveButton")->click();
        return QDir(folder).entryList(QDir::Files);
    }
};

// Switches and lets the windows take the LanguageChange events posted to them.
void use(UiLanguage language)
{
    UseUiLanguage(language);
    QCoreApplication::processEvents();
}

} // namespace

class TestTableLanguage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { SetUpApplication(); }
    void cleanup() { use(UiLanguage::Russian); }
    void tableShownInEnglishSavesTheSameFiles();
    void findBarFindsWhatIsShown();
};

void TestTableLanguage::tableShownInEnglishSavesTheSameFiles()
{
    Window w;
    use(UiLanguage::Russian);
    QVERIFY(w.open(logLines()));
    QCOMPARE(w.heading(3), u"         Cобытие"_s);
    QCOMPARE(w.shown(1, 5), u"Тревога ШС:"_s);
    const QStringList russianFiles = w.saveInto(w.dir.filePath(u"ru"_s));

    // The open table turns English at once.
    use(UiLanguage::English);
    QTRY_COMPARE(w.heading(3), u"         Event"_s);
    const QStringList headings{u"   No."_s,         u"    Date"_s,          u"  Time"_s,
                               u"         Event"_s, u"       Event area"_s, u"  Event detail"_s,
                               u"Event source"_s};
    for (int c = 0; c < headings.size(); ++c)
        QCOMPARE(w.heading(c), headings.at(c));
    const QList<std::array<const char16_t *, 4>> expected{
        {u"Power on:", u"panel", u"", u""},
        {u"Alarm ", u"object", u"Zone alarm:", u"panel- - 3- - - - - "},
        {u"OBJECT 12", u":  auto-arming", u"RPD1  Zone:", u"1- - - - - - - "},
        {u"Accepted by code", u"5", u"Event number", u"2"},
        {u"EVENTS MAY", u"HAVE BEEN LOST", u"IN THE PERIOD", u"2-3 months    !!!"},
        {u"Fault", u"system", u"No link:", u"RPU3"},
        {u"Armed automatically", u"object17", u"", u"RPD5"},
        {u"Disarmed ", u"объект Ёлка", u"", u"panel"},
    };
    for (int r = 0; r < expected.size(); ++r) {
        for (int c = 3; c <= 6; ++c)
            QCOMPARE(w.shown(r, c), QString::fromUtf16(expected.at(r).at(size_t(c - 3))));
        QCOMPARE(w.shown(r, 1), Cp1251::decode(logLines().at(r)).section(u'*', 0, 0));
    }

    // Saved in English: the same log file and the same report as in Russian.
    const QStringList englishFiles = w.saveInto(w.dir.filePath(u"en"_s));
    QCOMPARE(englishFiles, russianFiles);
    QVERIFY(englishFiles.size() >= 2);
    QCOMPARE(readFile(w.dir.filePath(u"en/saved.mes"_s)), logFileBytes(logLines()));
    // The report names the log's path, which differs by its folder only.
    for (const QString &name : englishFiles)
        QCOMPARE(readFile(w.dir.filePath(u"en/"_s + name)).replace("/en/", "/ru/"),
                 readFile(w.dir.filePath(u"ru/"_s + name)));

    // And back: the Russian texts exactly as the file holds them.
    use(UiLanguage::Russian);
    QTRY_COMPARE(w.heading(3), u"         Cобытие"_s);
    for (int r = 0; r < logLines().size(); ++r) {
        const QStringList cells = Cp1251::decode(logLines().at(r)).split(u'*');
        for (int c = 1; c <= 6; ++c)
            QCOMPARE(w.shown(r, c), cells.at(c - 1));
    }
}

void TestTableLanguage::findBarFindsWhatIsShown()
{
    Window w;
    use(UiLanguage::English);
    QVERIFY(w.open(logLines()));
    QVERIFY(!hasCyrillic(w.shown(1, 5)));
    QWidget *page = childNamed<QWidget>(w.form, "TabSheet1");
    QTest::keyClick(w.grid, Qt::Key_F, Qt::ControlModifier);
    auto *edit = childNamed<QLineEdit>(*page, "FindText");
    QVERIFY(edit->isVisible());
    const auto mark = [&](int row, int column) {
        return w.grid->model()->index(row, column).data(EventTableModel::FindRole).toInt();
    };
    edit->setText(u"zone alarm"_s);
    QTRY_VERIFY(mark(1, 5) != EventTableModel::NoMatch);
    QCOMPARE(mark(1, 3), int(EventTableModel::NoMatch));

    // The Russian word is not what is shown in English...
    edit->setText(u"тревога"_s);
    QTRY_VERIFY(!childNamed<FindBar>(*page, "FindBar")->searching());
    QCOMPARE(mark(1, 3), int(EventTableModel::NoMatch));
    QCOMPARE(mark(1, 5), int(EventTableModel::NoMatch));
    // ...until the interface is Russian again: the open bar searches anew.
    use(UiLanguage::Russian);
    QTRY_VERIFY(mark(1, 3) != EventTableModel::NoMatch);
    QVERIFY(mark(1, 5) != EventTableModel::NoMatch);
}

QTEST_MAIN(TestTableLanguage)
#include "tst_table_language.moc"
