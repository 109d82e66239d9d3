/*
 * Lays a table out on pages and paints them. The constructor finds each column's longest text
 * once; layOut() measures those texts in the device's pixels and settles fonts, column places,
 * heights and the page count; paintPage() only reads that result, so it needs layOut() first.
 * paint() joins the steps: it lays out for the given device, then paints page after page and asks
 * the progress callback after each whether to go on.
 */
#include "export/TablePages.h"

#include "common/ActionError.h"
#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "common/ShownText.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>
#include <utility>

namespace {

constexpr int Columns = EventTable::ColumnCount;

// Type sizes in points; a page too narrow for the columns gets a body down to MinBodyPoints.
constexpr double BodyPoints = 9;
constexpr double MinBodyPoints = 6;
constexpr double TitlePoints = 12;
constexpr double FootPoints = 8;
// A column is made no wider than this many average characters for its longest text.
constexpr double MaxColumnCharacters = 40;

const QColor HeadingShade(0xe4, 0xe4, 0xe4);
const QColor StripeShade(0xf3, 0xf3, 0xf3);
const QColor MarkerShade(0xff, 0xe3, 0x9a);
const QColor RuleColour(0x70, 0x70, 0x70);

// The test of IsGapRow on a single field, without fetching the row's other cells.
bool isMarkerRow(const EventTable &table, int row)
{
    return table.field(1, row) == QByteArrayView(" ");
}

// Sizes are set in pixels so that they follow the resolution given to layOut(). They are rounded
// to whole pixels and kept at 1 or more, as Qt refuses a pixel size of zero. Without kerning, a
// text's width is not changed by which letters stand side by side.
QFont typeOf(double pixels, bool bold)
{
    QFont font;
    // Fonts with Cyrillic on Windows and on Linux; the system's sans serif after them.
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(qMax(1, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    font.setKerning(false);
    return font;
}

} // namespace

TablePages::TablePages(const EventTable &table, std::vector<int> rows, QString title,
                       UiLanguage language)
    : m_table(table), m_rows(std::move(rows)), m_language(language), m_cells(language),
      m_title(std::move(title))
{
    // Row 0 of the table holds its headings; events start at row 1.
    for (int c = 0; c < Columns; ++c)
        m_headings << (language == UiLanguage::Russian ? table.cell(c, 0)
                                                       : ShownText(table.cell(c, 0)))
                          .trimmed();
    // The longest text of each column by its length; Windows-1251 has one byte a character.
    std::array<QByteArray, Columns> longest{};
    int widestNumber = 0;
    for (const int row : m_rows) {
        widestNumber = qMax(widestNumber, row);
        // A marker row's words are painted across several columns, so they must not widen any
        // single one.
        if (isMarkerRow(m_table, row))
            continue;
        for (int c = 1; c < Columns; ++c) {
            // The view is valid only until the next cp1251() call, hence the copy when it is kept.
            // Length is compared in characters, not in width, which spares measuring every cell; a
            // shorter text of wide letters may turn out wider and is then cut when painted.
            const QByteArrayView text = m_cells.cp1251(m_table.field(c, row));
            if (text.size() > longest[static_cast<size_t>(c)].size())
                longest[static_cast<size_t>(c)] = text.toByteArray();
        }
    }
    // The largest row number stands for column 0, as it has the most digits.
    m_longest[0] = QString::number(widestNumber);
    for (int c = 1; c < Columns; ++c)
        m_longest[static_cast<size_t>(c)] = Cp1251::decode(longest[static_cast<size_t>(c)]);
}

QPageLayout TablePages::pdfPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

QString TablePages::cellText(int column, int row) const
{
    if (column == 0)
        return QString::number(row);
    return m_cells.text(m_table.field(column, row));
}

// Sets the fonts, padding and column widths for one body size and returns the widths' sum;
// layOut() may call it a second time with smaller type. With an average character of 10 pixels the
// padding is 8 and the text is capped at 400, so a column takes at most 416 unless its heading
// needs more.
double TablePages::fit(double bodyPixels)
{
    m_body = typeOf(bodyPixels, false);
    m_bold = typeOf(bodyPixels, true);
    const QFontMetricsF body(m_body);
    const QFontMetricsF bold(m_bold);
    m_pad = body.averageCharWidth() * 0.8;

    // One overlong text must not take the page from the other columns: it is cut instead.
    const double longestText = body.averageCharWidth() * MaxColumnCharacters;
    double total = 0;
    for (int c = 0; c < Columns; ++c) {
        const auto i = static_cast<size_t>(c);
        const QString &text = m_longest[i];
        m_headingWidth[i] = std::ceil(bold.horizontalAdvance(m_headings.at(c)) + 2 * m_pad);
        m_w[i] = qMax(m_headingWidth[i],
                      std::ceil(qMin(body.horizontalAdvance(text), longestText) + 2 * m_pad));
        total += m_w[i];
    }
    return total;
}

void TablePages::layOut(const QPageLayout &layout, int resolution)
{
    const QRect area = layout.paintRectPixels(resolution);
    m_width = area.width();
    m_height = area.height();
    // A point is 1/72 inch: at 600 units per inch it is 8.33 pixels, and the 9-point body is 75
    // pixels high.
    const double point = resolution / 72.0;

    double natural = fit(BodyPoints * point);
    if (natural > m_width) {
        // Width grows nearly in step with type size, so the size is scaled by the ratio; the 0.98
        // leaves room for widths rounded up. A table of 1200 pixels on a page of 1000 gets 9 *
        // 1000 / 1200 * 0.98 = 7.35 points. Below MinBodyPoints the type shrinks no further and
        // the columns must give way.
        const double smaller = qMax(MinBodyPoints, BodyPoints * m_width / natural * 0.98);
        natural = fit(smaller * point);
    }
    // Room left over goes to the event's texts in proportion to their widths; room missing is
    // taken from what they have beyond their headings.
    double texts = 0;
    double beyond = 0;
    for (int c = 3; c < Columns; ++c) {
        const auto i = static_cast<size_t>(c);
        texts += m_w[i];
        beyond += m_w[i] - m_headingWidth[i];
    }
    // Negative when the columns are still too wide. Columns 0 to 2, the number, date and time,
    // keep their widths either way.
    const double spare = m_width - natural;
    for (int c = 3; c < Columns; ++c) {
        const auto i = static_cast<size_t>(c);
        // With texts of 600 and a spare of 300, each column grows by half, so 200 becomes 300.
        // With 100 missing and 400 beyond the headings, each gives up a quarter of its own excess;
        // the limit of 1.0 stops it at its heading's width. Rounding down keeps the sum from
        // passing the target.
        if (spare >= 0)
            m_w[i] = std::floor(m_w[i] * (texts + spare) / texts);
        else if (beyond > 0)
            m_w[i] = std::floor(m_w[i] - (m_w[i] - m_headingWidth[i]) * qMin(1.0, -spare / beyond));
    }
    double x = 0;
    const double widest = QFontMetricsF(m_body).maxWidth();
    for (int c = 0; c < Columns; ++c) {
        const auto i = static_cast<size_t>(c);
        m_x[i] = x;
        x += m_w[i];
        // As many characters as fit even if all were the font's widest: a column with 400 pixels
        // for text and a widest character of 40 gives 10. paintPage() draws texts up to this
        // length without measuring them.
        m_safeLength[i] = static_cast<qsizetype>(std::floor((m_w[i] - 2 * m_pad) / widest));
    }

    m_titleFont = typeOf(TitlePoints * point, true);
    m_footFont = typeOf(FootPoints * point, false);
    const QFontMetricsF body(m_body);
    m_rowHeight = std::ceil(body.height() * 1.5);
    m_headHeight = std::ceil(QFontMetricsF(m_bold).height() * 1.7);
    m_titleHeight = std::ceil(QFontMetricsF(m_titleFont).height() * 1.8);
    m_footHeight = std::ceil(QFontMetricsF(m_footFont).height() * 2.2);

    const double rowsRoom = m_height - m_titleHeight - m_headHeight - m_footHeight;
    // At least one row, so that a very low page cannot lead to a division by zero below.
    m_rowsPerPage = qMax(1, static_cast<int>(std::floor(rowsRoom / m_rowHeight)));
    const auto rows = static_cast<qint64>(m_rows.size());
    // Division rounded up: 101 rows at 50 a page make 3 pages. No rows still make one page, with
    // the title, headings and foot.
    m_pageCount = static_cast<int>(qMax<qint64>(1, (rows + m_rowsPerPage - 1) / m_rowsPerPage));
}

// Pages count from 0. Texts are placed by their baseline, so each position adds the font's ascent
// to the top of its band. The painter's state is saved and restored, leaving the caller's pen and
// font as they were.
void TablePages::paintPage(QPainter &painter, int page) const
{
    painter.save();
    // Ruled lines grow with the row height but stay at least one pixel thick.
    const double rule = qMax(1.0, m_rowHeight / 40);

    // The title.
    painter.setPen(Qt::black);
    painter.setFont(m_titleFont);
    const QFontMetricsF titleMetrics(m_titleFont);
    // A title too long is cut in the middle, which keeps both its beginning and its end readable.
    painter.drawText(
        QPointF(0, titleMetrics.ascent() + (m_titleHeight - titleMetrics.height()) / 3),
        titleMetrics.elidedText(m_title, Qt::ElideMiddle, m_width));

    // The column headings.
    const double headTop = m_titleHeight;
    painter.fillRect(QRectF(0, headTop, m_width, m_headHeight), HeadingShade);
    painter.setFont(m_bold);
    const QFontMetricsF bold(m_bold);
    const double headBase = headTop + (m_headHeight - bold.height()) / 2 + bold.ascent();
    for (int c = 0; c < Columns; ++c) {
        const auto i = static_cast<size_t>(c);
        painter.drawText(QPointF(m_x[i] + m_pad, headBase),
                         bold.elidedText(m_headings.at(c), Qt::ElideRight, m_w[i] - 2 * m_pad));
    }
    painter.fillRect(QRectF(0, headTop + m_headHeight - rule, m_width, rule), RuleColour);

    // The rows.
    const QFontMetricsF body(m_body);
    const double textDrop = (m_rowHeight - body.height()) / 2 + body.ascent();
    const auto first = static_cast<size_t>(page) * static_cast<size_t>(m_rowsPerPage);
    // The last page may be short, and without rows the range is empty.
    const size_t last = qMin(m_rows.size(), first + static_cast<size_t>(m_rowsPerPage));
    double top = headTop + m_headHeight;
    for (size_t k = first; k < last; ++k, top += m_rowHeight) {
        const int row = m_rows[k];
        const double base = top + textDrop;
        const QString number = QString::number(row);
        if (isMarkerRow(m_table, row)) {
            // The gap an archive marks: its words in one band across the event's columns.
            painter.fillRect(QRectF(0, top, m_width, m_rowHeight), MarkerShade);
            painter.setFont(m_body);
            painter.drawText(
                QPointF(m_x[0] + m_w[0] - m_pad - body.horizontalAdvance(number), base), number);
            // Column 1 is only the marker's blank, so the words start at column 2. Joining the
            // cells and collapsing blanks turns a message spread over several columns into one
            // line.
            QStringList words;
            for (int c = 2; c < Columns; ++c)
                words << cellText(c, row).simplified();
            const QString text = words.join(QLatin1Char(' ')).simplified();
            painter.setFont(m_bold);
            // The band's text is centred from the date column to the right edge, leaving the row
            // number in its own column.
            const double room = m_width - m_x[1] - 2 * m_pad;
            const QString shown = bold.elidedText(text, Qt::ElideRight, room);
            painter.drawText(QPointF(m_x[1] + m_pad + (room - bold.horizontalAdvance(shown)) / 2,
                                     top + (m_rowHeight - bold.height()) / 2 + bold.ascent()),
                             shown);
            continue;
        }
        // Counted from the page's first row, so each page starts with an unshaded one. Marker rows
        // take part in the count though they have their own shade.
        if ((k - first) % 2 == 1)
            painter.fillRect(QRectF(0, top, m_width, m_rowHeight), StripeShade);
        painter.setFont(m_body);
        // Numbers are aligned to the right, so their digits stand under each other.
        painter.drawText(QPointF(m_x[0] + m_w[0] - m_pad - body.horizontalAdvance(number), base),
                         number);
        for (int c = 1; c < Columns; ++c) {
            const auto i = static_cast<size_t>(c);
            QString text = cellText(c, row);
            // Only a text that might not fit is measured and, if need be, cut; for short cells
            // this spares the measuring on every row.
            if (text.size() > m_safeLength[i])
                text = body.elidedText(text, Qt::ElideRight, m_w[i] - 2 * m_pad);
            painter.drawText(QPointF(m_x[i] + m_pad, base), text);
        }
    }

    // The foot.
    const double footTop = m_height - m_footHeight;
    painter.fillRect(QRectF(0, footTop + m_footHeight * 0.25, m_width, rule), RuleColour);
    painter.setFont(m_footFont);
    const QFontMetricsF foot(m_footFont);
    const QString pageText =
        ExportWord(m_language, QT_TRANSLATE_NOOP("ExportText", "стр. %1 из %2"))
            .arg(page + 1)
            .arg(m_pageCount);
    // The page number is measured first because the note gets what it leaves, less a gap of four
    // average characters.
    const double pageTextWidth = foot.horizontalAdvance(pageText);
    painter.drawText(QPointF(m_width - pageTextWidth, m_height - foot.descent()), pageText);
    if (!m_footNote.isEmpty())
        painter.drawText(QPointF(0, m_height - foot.descent()),
                         foot.elidedText(m_footNote, Qt::ElideRight,
                                         m_width - pageTextWidth - foot.averageCharWidth() * 4));
    painter.restore();
}

bool TablePages::paint(QPagedPaintDevice &device,
                       const std::function<bool(int done, int total)> &progress)
{
    // Done anew for each device, since the widths and the page count depend on its page size and
    // resolution.
    layOut(device.pageLayout(), device.logicalDpiX());
    QPainter painter;
    if (!painter.begin(&device))
        throw ActionError(QCoreApplication::translate(
            "ExportMessages", "Страницы не выведены: устройство вывода не приняло документ. "
                              "Проверьте принтер или место для файла."));
    for (int page = 0; page < m_pageCount; ++page) {
        // Beginning to paint already opens the first page; a new page before it would leave a
        // blank sheet.
        if (page > 0)
            device.newPage();
        paintPage(painter, page);
        // Asked after the page is painted, so done runs from 1 to the page count. A refusal after
        // the last page also returns false. The painter is ended first, so the device is released
        // before the caller deals with the cancellation.
        if (progress && !progress(page + 1, m_pageCount)) {
            painter.end();
            return false;
        }
    }
    painter.end();
    return true;
}
