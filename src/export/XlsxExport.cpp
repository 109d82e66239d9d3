#include "export/XlsxExport.h"

#include "common/ActionError.h"
#include "common/EventTable.h"
#include "export/ExportText.h"
#include "files/FileIo.h"
#include "files/FileWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr int TextColumns = 7;  // "№" .. "Источник события"
constexpr int StampColumn = 7;  // "Дата и время"
constexpr double MaxWidth = 80; // characters
constexpr double StampWidth = 20;

// The workbook's path as libxlsxwriter opens it: UTF-8 (its Windows build converts it for the
// wide calls).
std::string bookPath(const QString &path)
{
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(path).toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

// Its scratch folder: on Windows opened with the narrow calls, in the system's code page (where
// a name does not fit it, the library falls back on TMP, TEMP and the working folder).
std::string scratchPath(const QString &path)
{
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(path).toLocal8Bit().toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

class Workbook {
public:
    Workbook(const QString &target, const QString &file, const QString &scratch,
             const QString &title, UiLanguage language)
        : m_target(target), m_scratch(scratchPath(scratch)), m_language(language)
    {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.tmpdir = m_scratch.data();
        options.use_zip64 = LXW_TRUE;
        m_book = workbook_new_opt(bookPath(file).c_str(), &options);
        if (!m_book)
            fail(QStringLiteral("не удалось начать книгу во временной папке"));
        const std::string titleUtf8 = title.toStdString();
        lxw_doc_properties properties{};
        properties.title = const_cast<char *>(titleUtf8.c_str());
        workbook_set_properties(m_book, &properties);

        m_heading = workbook_add_format(m_book);
        format_set_bold(m_heading);
        format_set_bottom(m_heading, LXW_BORDER_THIN);
        format_set_bg_color(m_heading, 0xDDE4EE);
        m_number = workbook_add_format(m_book);
        format_set_align(m_number, LXW_ALIGN_CENTER);
        m_text = workbook_add_format(m_book);
        format_set_num_format(m_text, "@");
        m_gap = workbook_add_format(m_book);
        format_set_num_format(m_gap, "@");
        format_set_italic(m_gap);
        format_set_bold(m_gap);
        format_set_font_color(m_gap, 0x9C0006);
        format_set_bg_color(m_gap, 0xFFE2B8);
        m_gapNumber = workbook_add_format(m_book);
        format_set_align(m_gapNumber, LXW_ALIGN_CENTER);
        format_set_italic(m_gapNumber);
        format_set_font_color(m_gapNumber, 0x9C0006);
        format_set_bg_color(m_gapNumber, 0xFFE2B8);
        m_stamp = workbook_add_format(m_book);
        format_set_num_format(m_stamp, "dd.mm.yyyy hh:mm:ss");
    }
    ~Workbook()
    {
        if (m_book)
            workbook_close(m_book);
    }
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    void write(const EventTable &table, const std::vector<int> &rows,
               const std::function<void(int percent)> &progress, int sheetRows)
    {
        const std::array<Utf8Char, 256> &utf8 = Utf8OfCp1251();
        RowProgress shown(progress, rows.size());
        std::string cell;
        lxw_worksheet *sheet = nullptr;
        lxw_row_t r = 0;
        std::array<qsizetype, TextColumns> widths{};
        ExportCells texts(m_language);
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!sheet || r > static_cast<lxw_row_t>(sheetRows)) {
                if (sheet)
                    finishSheet(sheet, r, widths);
                sheet = startSheet(widths);
                r = 1;
            }
            const int row = rows[i];
            const EventTable::Cells cells = table.cells(row);
            const bool gap = IsGapRow(cells);
            check(worksheet_write_number(sheet, r, 0, row, gap ? m_gapNumber : m_number));
            widths[0] = std::max<qsizetype>(widths[0], QByteArray::number(row).size());
            for (size_t c = 1; c < cells.size(); ++c) {
                const QByteArrayView text = TrimmedEnd(texts.cp1251(cells[c]));
                cell.clear();
                for (const char byte : text) {
                    const Utf8Char &u = utf8[static_cast<unsigned char>(byte)];
                    cell.append(u.bytes.data(), static_cast<size_t>(u.size));
                }
                check(worksheet_write_string(sheet, r, static_cast<lxw_col_t>(c), cell.c_str(),
                                             gap ? m_gap : m_text));
                widths[c] = std::max(widths[c], text.size());
            }
            if (const std::optional<CellMoment> m =
                    MomentOf(TrimmedEnd(cells[1]), TrimmedEnd(cells[2]))) {
                lxw_datetime stamp{m->year, m->month,  m->day,
                                   m->hour, m->minute, static_cast<double>(m->second)};
                check(worksheet_write_datetime(sheet, r, StampColumn, &stamp, m_stamp));
            } else if (gap)
                check(worksheet_write_blank(sheet, r, StampColumn, m_gap));
            ++r;
            shown.at(i);
        }
        if (!sheet)
            sheet = startSheet(widths);
        finishSheet(sheet, r == 0 ? 1 : r, widths);
    }

    void close()
    {
        const lxw_error error = workbook_close(m_book);
        m_book = nullptr;
        if (error != LXW_NO_ERROR)
            fail(QString::fromUtf8(lxw_strerror(error)));
    }

private:
    lxw_worksheet *startSheet(std::array<qsizetype, TextColumns> &widths)
    {
        ++m_sheets;
        const std::string name = ExportSheetName(m_sheets, m_language).toStdString();
        lxw_worksheet *sheet = workbook_add_worksheet(m_book, name.c_str());
        if (!sheet)
            fail(QStringLiteral("лист не добавлен"));
        for (int c = 0; c < TextColumns; ++c) {
            const QString heading = ExportHeading(c, m_language);
            check(worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c),
                                         heading.toStdString().c_str(), m_heading));
            widths[static_cast<size_t>(c)] = heading.size();
        }
        const std::string stamp = ExportStampHeading(m_language).toStdString();
        check(worksheet_write_string(sheet, 0, StampColumn, stamp.c_str(), m_heading));
        worksheet_freeze_panes(sheet, 1, 0);
        // Printed from the spreadsheet as the program prints: landscape A4, as wide as a page,
        // the headings on every page.
        worksheet_set_landscape(sheet);
        worksheet_set_paper(sheet, 9);
        worksheet_fit_to_pages(sheet, 1, 0);
        check(worksheet_repeat_rows(sheet, 0, 0));
        return sheet;
    }

    void finishSheet(lxw_worksheet *sheet, lxw_row_t rows,
                     const std::array<qsizetype, TextColumns> &widths)
    {
        for (int c = 0; c < TextColumns; ++c) {
            // Room for the autofilter's button beside the heading.
            const double width =
                std::min(MaxWidth, static_cast<double>(widths[static_cast<size_t>(c)]) + 4);
            check(worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                       width, nullptr));
        }
        check(worksheet_set_column(sheet, StampColumn, StampColumn, StampWidth, nullptr));
        check(worksheet_autofilter(sheet, 0, 0, rows - 1, StampColumn));
    }

    void check(lxw_error error)
    {
        if (error != LXW_NO_ERROR)
            fail(QString::fromUtf8(lxw_strerror(error)));
    }

    [[noreturn]] void fail(const QString &reason)
    {
        throw ActionError(QStringLiteral("Не удается записать файл «%1»: %2. Проверьте свободное "
                                         "место на диске и права доступа.")
                              .arg(ShownPath(m_target), reason));
    }

    QString m_target;
    std::string m_scratch;
    UiLanguage m_language;
    lxw_workbook *m_book = nullptr;
    lxw_format *m_heading = nullptr;
    lxw_format *m_number = nullptr;
    lxw_format *m_text = nullptr;
    lxw_format *m_gap = nullptr;
    lxw_format *m_gapNumber = nullptr;
    lxw_format *m_stamp = nullptr;
    int m_sheets = 0;
};

} // namespace

void WriteXlsx(const QString &path, const EventTable &table, const std::vector<int> &rows,
               const QString &title, const std::function<void(int percent)> &progress,
               int sheetRows, UiLanguage language)
{
    // The target is found fit before the work: a folder in its way, no right to write.
    FileWriter file(path);
    // libxlsxwriter writes its zip file itself, so it writes to a scratch file first; the
    // file then goes to the target through FileWriter, which replaces the old one only whole.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        throw ActionError(QStringLiteral("Не удается записать файл «%1»: не создана временная "
                                         "папка (%2). Проверьте свободное место на диске.")
                              .arg(ShownPath(path), scratch.errorString()));
    const QString book = scratch.filePath(QStringLiteral("book.xlsx"));
    {
        Workbook workbook(path, book, scratch.path(), title, language);
        workbook.write(table, rows, progress, qBound(1, sheetRows, XlsxSheetRows));
        workbook.close();
    }
    QFile made(book);
    OpenForReading(made, book);
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = made.read(block.data(), block.size());
        if (n < 0)
            throw ActionError(QStringLiteral("Не удается записать файл «%1»: временный файл не "
                                             "прочитан (%2).")
                                  .arg(ShownPath(path), SystemReason(made.errorString())));
        if (n == 0)
            break;
        file.append(QByteArrayView(block.constData(), n));
    }
    file.commit();
}
