#include "app/EventGrid.h"

#include "app/EventTableModel.h"
#include "common/EventTable.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QTableView>

namespace {

// The widest texts each column shows, beside its heading.
const QStringList &widestSamples()
{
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

} // namespace

void NumberColumnDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    QStyleOptionHeader header;
    header.rect = option.rect;
    header.palette = option.palette;
    header.fontMetrics = option.fontMetrics;
    header.state = QStyle::State_Raised | QStyle::State_Horizontal;
    if (option.state & QStyle::State_Enabled)
        header.state |= QStyle::State_Enabled;
    header.orientation = Qt::Vertical;
    header.position = QStyleOptionHeader::Middle;
    header.text = index.data(Qt::DisplayRole).toString();
    header.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : nullptr;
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
    if (mark == EventTableModel::NoMatch || !widget) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.state &= ~QStyle::State_Selected;
    cell.palette.setColor(QPalette::Text, Qt::black);
    painter->save();
    widget->style()->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    if (mark == EventTableModel::CurrentMatch) {
        painter->setPen(QPen(QColor(0xb0, 0x50, 0x00), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

void SetUpEventGrid(QTableView &grid, EventTableModel &model)
{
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
    grid.setItemDelegateForColumn(0, new NumberColumnDelegate(&grid));

    const QFontMetrics metrics(grid.font());
    QHeaderView *rows = grid.verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(metrics.height() + 6);

    QHeaderView *columns = grid.horizontalHeader();
    columns->setHighlightSections(false);
    columns->setSectionsClickable(false);
    columns->setStretchLastSection(true);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QStringList &headings = EventTable::headings();
    const QStringList &samples = widestSamples();
    int total = 0;
    for (int c = 0; c < EventTable::ColumnCount; ++c) {
        const int text = qMax(metrics.horizontalAdvance(headings.at(c)),
                              metrics.horizontalAdvance(samples.at(c)));
        const int width = text + metrics.averageCharWidth() + 12;
        columns->setSectionResizeMode(c, c == 0 ? QHeaderView::Fixed : QHeaderView::Interactive);
        columns->resizeSection(c, width);
        total += width;
    }
    // Wide enough to show every column beside the vertical scroll bar.
    const int scrollBar = grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    grid.setMinimumWidth(total + scrollBar + 2 * grid.frameWidth() + 2);
}
