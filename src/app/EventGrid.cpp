/*
 * Prepares a table view for showing events and paints its special cells. SetUpEventGrid attaches
 * the model, installs the two delegates, fixes the row height and has sizeColumns measure sample
 * texts instead of the rows. An event filter repeats the measuring when the language changes,
 * because translated texts have other widths. The find delegate takes its marks from the model
 * through FindRole, so painting needs no link to the search itself.
 */
#include "app/EventGrid.h"

#include "app/EventTableModel.h"
#include "common/EventTable.h"
#include "common/EventVocabulary.h"
#include "common/ShownText.h"
#include "common/UiLanguage.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QTableView>

namespace {

// The widest texts each column shows, beside its heading.
const QStringList &widestSamples()
{
    // One sample for each column, in column order, since shownSamples picks them by index.
    static const QStringList samples = {
        QStringLiteral("   1000000"),
        QStringLiteral("00.00.00"),
        QStringLiteral("00:00:00"),
        QStringLiteral("Включение питания:"),
        QStringLiteral("объект:  автовзятие"),
        QStringLiteral("Восст.связи с МР:"),
        QStringLiteral("пульт- - 3- - - - - "),
    };
    return samples;
}

// In another language than Russian the widest text of a column may be another one: the
// candidates of columns 3..6 are measured as they are shown.
QStringList shownSamples(int column)
{
    namespace V = EventVocabulary;
    const QString sample = widestSamples().at(column);
    // Columns 0 to 2 hold digits and separators, which read the same in any language, so their one
    // sample is enough.
    if (CurrentUiLanguage() == UiLanguage::Russian || column < 3)
        return {sample};
    // Candidates are gathered in Russian, the form the table stores, and go through ShownText at
    // the end, just as the model's cells do. A new long text in the vocabulary needs a place here,
    // or its column may come out too narrow in a translation.
    QStringList russian{sample};
    switch (column) {
    case 3:
        for (const V::Entry &e : V::Categories)
            russian << V::text(e);
        for (const V::Entry *e : V::ArmedTexts)
            russian << V::text(*e);
        russian << V::text(V::Codes[0]) << V::text(V::Codes[V::AcceptedCode])
                << V::text(V::ObjectNumbered) + QStringLiteral("4095");
        break;
    case 4:
        russian << V::text(V::Object) + QStringLiteral("4095") << V::text(V::ObjectAutoArming)
                << V::text(V::System) << V::text(V::Codes[V::ExcludedCode])
                << V::text(V::Codes[V::IncludedCode]);
        break;
    case 5:
        for (const V::Entry &e : V::Codes)
            russian << V::text(e);
        russian << V::text(V::Rpd) + QStringLiteral("96") + V::text(V::RpdZones)
                << V::text(V::EventNumber);
        break;
    // Column 6 lands here, as lower columns have returned above or have their own case.
    default:
        russian << V::text(V::Rpd) + QStringLiteral("96- - 3- - - - - ")
                << V::text(V::Rpu) + QStringLiteral("16- - 3- - - - - ");
        break;
    }
    QStringList shown;
    for (const QString &text : russian)
        shown << ShownText(text);
    return shown;
}

// Column widths from the font and the widest texts each column shows in the current language.
void sizeColumns(QTableView &grid)
{
    const QFontMetrics metrics(grid.font());
    QHeaderView *columns = grid.horizontalHeader();
    const QStringList &headings = EventTable::headings();
    int total = 0;
    for (int c = 0; c < EventTable::ColumnCount; ++c) {
        int text = metrics.horizontalAdvance(ShownText(headings.at(c)));
        for (const QString &sample : shownSamples(c))
            text = qMax(text, metrics.horizontalAdvance(sample));
        // Adds one average character and 12 pixels of padding to the widest text: 80 pixels with a
        // 7 pixel average give 99.
        const int width = text + metrics.averageCharWidth() + 12;
        // The user can drag the other columns, but a language change sets their widths back to the
        // measured ones.
        columns->setSectionResizeMode(c, c == 0 ? QHeaderView::Fixed : QHeaderView::Interactive);
        columns->resizeSection(c, width);
        total += width;
    }
    // Wide enough to show every column beside the vertical scroll bar.
    const int scrollBar = grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    // With columns totalling 700, a scroll bar of 17 and a frame of 1, the minimum is 700 + 17 + 2
    // + 2 = 721 pixels.
    grid.setMinimumWidth(total + scrollBar + 2 * grid.frameWidth() + 2);
}

// Shows the grid's texts and sizes its columns anew when the interface's language changes.
class GridLanguageWatcher : public QObject {
public:
    // The grid is the parent and deletes the watcher with itself. The model is held by reference,
    // so it has to exist for as long as the grid can receive a language change.
    GridLanguageWatcher(QTableView &grid, EventTableModel &model)
        : QObject(&grid), m_grid(grid), m_model(model)
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_grid && event->type() == QEvent::LanguageChange) {
            m_model.retranslate();
            sizeColumns(m_grid);
        }
        // Returning false lets the grid handle the event as well.
        return false;
    }

private:
    QTableView &m_grid;
    EventTableModel &m_model;
};

} // namespace

void NumberColumnDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    // Fills in a header option by hand from the cell's option, so the style draws the number as a
    // header section within the cell's rectangle.
    QStyleOptionHeader header;
    header.rect = option.rect;
    header.palette = option.palette;
    header.fontMetrics = option.fontMetrics;
    header.state = QStyle::State_Raised | QStyle::State_Horizontal;
    // Without this flag the style would draw the number as disabled even in an enabled grid.
    if (option.state & QStyle::State_Enabled)
        header.state |= QStyle::State_Enabled;
    header.orientation = Qt::Vertical;
    header.position = QStyleOptionHeader::Middle;
    header.text = index.data(Qt::DisplayRole).toString();
    header.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : nullptr;
    // With no widget there is no style to ask, so the number is painted as an ordinary cell.
    if (!style) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The style leaves its clip and pen behind; the cells painted next must not inherit them.
    painter->save();
    style->drawControl(QStyle::CE_Header, &header, painter, widget);
    painter->restore();
}

void FindMarkDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const int mark = index.data(EventTableModel::FindRole).toInt();
    const QWidget *widget = option.widget;
    // Unmarked cells take the normal path and keep their selection colours.
    if (mark == EventTableModel::NoMatch || !widget) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    // Fetches the cell's text and its BackgroundRole colour from the model. The changes below must
    // follow this call, which would otherwise overwrite the text colour.
    initStyleOption(&cell, index);
    // A selected cell would be filled with the highlight colour and cover the mark.
    cell.state &= ~QStyle::State_Selected;
    // The marks are light colours, on which the light text of a dark palette would be hard to
    // read.
    cell.palette.setColor(QPalette::Text, Qt::black);
    painter->save();
    widget->style()->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    if (mark == EventTableModel::CurrentMatch) {
        painter->setPen(QPen(QColor(0xb0, 0x50, 0x00), 1));
        painter->setBrush(Qt::NoBrush);
        // A one pixel pen draws one pixel beyond the rectangle's width and height. Taking one off
        // each keeps the outline inside the cell: a 100 by 20 cell gets a 99 by 19 rectangle,
        // which covers exactly 100 by 20 pixels.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

void SetUpEventGrid(QTableView &grid, EventTableModel &model)
{
    // Comes first because the header has no sections to size until a model is set.
    grid.setModel(&model);
    // A box frame is drawn whole at fractional scale factors (125 %, 150 %), where the style's
    // panel loses an edge.
    grid.setFrameStyle(QFrame::Box | QFrame::Sunken);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid.setWordWrap(false);
    grid.setCornerButtonEnabled(false);
    // Tab leaves the table for the next control; the arrows move within it.
    grid.setTabKeyNavigation(false);
    grid.setSortingEnabled(false);
    grid.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid.setItemDelegate(new FindMarkDelegate(&grid));
    // A column's delegate takes precedence over the grid's, so column 0 never reaches the find
    // delegate. A view does not own its delegates; the grid as parent deletes them.
    grid.setItemDelegateForColumn(0, new NumberColumnDelegate(&grid));

    const QFontMetrics metrics(grid.font());
    QHeaderView *rows = grid.verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Lets the height set next take effect even where the style's minimum section size is larger.
    rows->setMinimumSectionSize(1);
    // Rows follow the font: a height of 16 gives rows of 22 pixels.
    rows->setDefaultSectionSize(metrics.height() + 6);

    QHeaderView *columns = grid.horizontalHeader();
    columns->setHighlightSections(false);
    columns->setSectionsClickable(false);
    // The last column takes whatever width remains when the grid is wider than its columns.
    columns->setStretchLastSection(true);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sizeColumns(grid);
    grid.installEventFilter(new GridLanguageWatcher(grid, model));
}
