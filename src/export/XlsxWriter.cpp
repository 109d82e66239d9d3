/*
 * Writes an Excel workbook as a zip package of XML parts. The XlsxWriter constructor emits the
 * parts that describe the workbook, built from the outline of sheets alone, so the outline must
 * already be right. Then addSheet runs once per outlined sheet, in outline order, and finish
 * closes the package. A sheet's rows are made in pieces: each piece gets its own XlsxRows, which
 * formats cells straight into the piece's buffer by reserving room, writing through a raw pointer
 * and growing the buffer by what was used. Text reaches the XML either byte by byte through a
 * table for Windows-1251 or through appendXml for a QString.
 */
#include "export/XlsxWriter.h"

#include <QDateTime>

#include <stdexcept>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The XML of one Windows-1251 byte in a sheet's text: its UTF-8, an entity, or for a control
// character the sheet's own escape "_xHHHH_" (XML 1.0 has no place for most of them, and a
// carriage return would come back as a line feed).
struct XmlChar {
    // Fixed at 8 so that XlsxRows::text can copy the whole array with a constant-size memcpy and
    // then advance by size. The longest entry, an escape such as "_x001F_", takes 7.
    std::array<char, 8> bytes{};
    int size = 0;
};

const std::array<XmlChar, 256> &xmlOfCp1251()
{
    // Built on first use. Initialising a function's static is thread-safe in C++, so pieces made
    // on several threads may make the first call together; afterwards the table is only read.
    static const std::array<XmlChar, 256> table = [] {
        std::array<XmlChar, 256> t;
        const std::array<Utf8Char, 256> &utf8 = Utf8OfCp1251();
        for (size_t b = 0; b < t.size(); ++b) {
            XmlChar &x = t[b];
            // Copies without the terminating zero: size alone marks the end of an entry.
            const auto set = [&x](const char *text) {
                x.size = static_cast<int>(std::strlen(text));
                std::memcpy(x.bytes.data(), text, static_cast<size_t>(x.size));
            };
            if (b == '&')
                set("&amp;");
            else if (b == '<')
                set("&lt;");
            else if (b == '>')
                set("&gt;");
            else if (b < 0x20 && b != '\t' && b != '\n') {
                // Seven characters and the terminating zero: byte 0x0D gives "_x000D_".
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "_x%04X_", static_cast<unsigned>(b));
                set(escaped);
            } else {
                // Tab and line feed come here too and stay raw, which XML allows in an element's
                // text. So does the double quote, as these bytes never go into an attribute.
                x.size = utf8[b].size;
                std::memcpy(x.bytes.data(), utf8[b].bytes.data(), static_cast<size_t>(x.size));
            }
        }
        return t;
    }();
    return table;
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Whether the text at i reads as the sheet's escape "_xHHHH_", which a reader would turn into
// one character: its '_' is then written as an escape itself.
template <class Text> bool looksEscaped(const Text &text, qsizetype i)
{
    // The escape is seven characters long, so index i + 6 must still exist. "_x000D_" alone has
    // size 7 and passes at i = 0; one character less cannot be an escape.
    if (i + 6 >= static_cast<qsizetype>(text.size()) || text[i + 1] != 'x' || text[i + 6] != '_')
        return false;
    for (qsizetype k = i + 2; k < i + 6; ++k) {
        if (!isHex(static_cast<char>(text[k])))
            return false;
    }
    return true;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Appends at p and returns the new end. There is no bounds check: the caller must have reserved
// enough for everything it chains together.
char *put(char *p, std::string_view text)
{
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

enum class XmlPlace {
    SheetText, // a cell's text: control characters as "_xHHHH_"
    Text,      // an element's text elsewhere: control characters dropped
    // Tab, line feed and carriage return become character references, since a parser turns raw
    // ones in an attribute into spaces; other control characters are dropped.
    Attribute,
};

// text as XML, without the characters XML 1.0 forbids.
void appendXml(std::string &out, const QString &text, XmlPlace place)
{
    // Taken as UTF-32 so that a character outside the basic plane is one element and is not
    // mistaken for two surrogates below.
    const std::u32string points = text.toStdU32String();
    for (size_t i = 0; i < points.size(); ++i) {
        const char32_t c = points[i];
        if (c == U'&')
            out += "&amp;";
        else if (c == U'<')
            out += "&lt;";
        else if (c == U'>')
            out += "&gt;";
        else if (c == U'"' && place == XmlPlace::Attribute)
            out += "&quot;";
        else if (c < 0x20 &&
                 (place == XmlPlace::Attribute || (place == XmlPlace::Text && c == U'\r'))) {
            // In Text only a carriage return gets this far, and becomes "&#13;": a parser would
            // read a raw one as a line feed. In an attribute, a control character failing this
            // test vanishes.
            if (c == U'\t' || c == U'\n' || c == U'\r')
                out += "&#" + std::to_string(static_cast<unsigned>(c)) + ";";
        } else if (c < 0x20 && c != U'\t' && c != U'\n') {
            // For SheetText this includes the carriage return, written "_x000D_". For Text the
            // character is left out.
            if (place == XmlPlace::SheetText) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "_x%04X_", static_cast<unsigned>(c));
                out += escaped;
            }
        } else if (c == 0xFFFE || c == 0xFFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            // not a character of XML; a lone surrogate of a broken text comes here too
        } else if (c == U'_' && place == XmlPlace::SheetText &&
                   looksEscaped(points, static_cast<qsizetype>(i))) {
            // Only the underscore is replaced; the rest follows as it is. A literal "_x000D_"
            // becomes "_x005F_x000D_", which reads back as the seven characters of the original.
            out += "_x005F_";
        } else {
            out += QString::fromUcs4(&c, 1).toStdString();
        }
    }
}

std::string xml(const QString &text, XmlPlace place)
{
    std::string out;
    appendXml(out, text, place);
    return out;
}

// Holds for columns 0 to 25 only, A to Z; there are no two-letter names. Column 7 is H.
char columnLetter(int column)
{
    return static_cast<char>('A' + column);
}

// Days since 1970-01-01 of a date of the Gregorian calendar.
int64_t daysFromCivil(int64_t y, int m, int d)
{
    // Counts years from March, so January and February belong to the year before and a leap day is
    // the last day of its year.
    y -= m <= 2;
    // Rounds down for negative years as well: -1 gives era -1, where plain division would give 0.
    // That keeps yoe within 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // The day of the year from 1 March. Months from March on run in groups of five with 153 days,
    // which the integer division spreads out. For 30 December the month index is 9: 1379 / 5 =
    // 275, plus 29, makes 304.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 shifts the zero from 1 March of year 0 to 1970-01-01.
    // For 1899-12-30, era 4 and doe 109511 give 584388 + 109511 - 719468 = -25569.
    return era * 146097 + doe - 719468;
}

// Column widths as a spreadsheet keeps them: characters of the default font's digit (7 pixels)
// and its padding, in 1/256 of a character.
double storedWidth(double characters)
{
    // A width of 20 gives 145 / 7 * 256 = 5302.86, cut to 5302, which is stored as 20.7109375.
    return std::floor((characters * 7 + 5) / 7 * 256) / 256;
}

std::string number(int64_t v)
{
    return std::to_string(v);
}

std::string widthText(double w)
{
    char buffer[32];
    // to_chars ignores the locale, so the decimal sign is a point as XML needs, and it writes the
    // shortest text that reads back as the same double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, w);
    return std::string(buffer, result.ptr);
}

// The sheet's name as a formula refers to it: quoted, a quote doubled.
std::string sheetReference(const QString &name)
{
    // A sheet named A'B is referred to as 'A''B'. Doubling comes before the XML escaping, because
    // it belongs to the formula's syntax, not to the XML's.
    QString quoted = name;
    quoted.replace(u'\'', QStringLiteral("''"));
    // Appended rather than added up: g++ 12 at -O3 takes "'" + text for an overlapping copy.
    std::string reference(1, '\'');
    appendXml(reference, quoted, XmlPlace::Text);
    reference += '\'';
    return reference;
}

const char *const XmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char *const MainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char *const RelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Fonts, fills, borders and formats are referred to by their position, so an insertion shifts the
// numbers after it, and the count attributes must follow. Fills 0 and 1 are reserved by Excel for
// none and gray125, which is why the coloured ones start at 2. Number formats of one's own start
// at id 164. The order of cellXfs has to match the XlsxStyle values, as cellStart writes the value
// itself.
std::string stylesXml()
{
    // Fonts: 0 the default, 1 bold, 2 italic dark red, 3 bold italic dark red. Fills: 2 the
    // heading's, 3 the gap rows'. Borders: 1 a thin line below. Cell formats in XlsxStyle's
    // order; 49 is the built-in text format "@".
    return std::string(XmlHead) + "<styleSheet xmlns=\"" + MainNs +
           "\"><numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"dd.mm.yyyy "
           "hh:mm:ss\"/></numFmts>"
           "<fonts count=\"4\">"
           "<font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
           "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
           "<font><i/><sz val=\"11\"/><color rgb=\"FF9C0006\"/><name val=\"Calibri\"/>"
           "<family val=\"2\"/></font>"
           "<font><b/><i/><sz val=\"11\"/><color rgb=\"FF9C0006\"/><name val=\"Calibri\"/>"
           "<family val=\"2\"/></font></fonts>"
           "<fills count=\"4\"><fill><patternFill patternType=\"none\"/></fill>"
           "<fill><patternFill patternType=\"gray125\"/></fill>"
           "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFDDE4EE\"/>"
           "<bgColor indexed=\"64\"/></patternFill></fill>"
           "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFFFE2B8\"/>"
           "<bgColor indexed=\"64\"/></patternFill></fill></fills>"
           "<borders count=\"2\"><border><left/><right/><top/><bottom/><diagonal/></border>"
           "<border><left/><right/><top/><bottom style=\"thin\"><color auto=\"1\"/></bottom>"
           "<diagonal/></border></borders>"
           "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
           "borderId=\"0\"/></cellStyleXfs>"
           "<cellXfs count=\"7\">"
           "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
           "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"2\" borderId=\"1\" xfId=\"0\" "
           "applyFont=\"1\" applyFill=\"1\" applyBorder=\"1\"/>"
           "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
           "applyAlignment=\"1\"><alignment horizontal=\"center\"/></xf>"
           "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
           "applyNumberFormat=\"1\"/>"
           "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
           "applyNumberFormat=\"1\"/>"
           "<xf numFmtId=\"0\" fontId=\"2\" fillId=\"3\" borderId=\"0\" xfId=\"0\" "
           "applyFont=\"1\" applyFill=\"1\" applyAlignment=\"1\"><alignment "
           "horizontal=\"center\"/></xf>"
           "<xf numFmtId=\"49\" fontId=\"3\" fillId=\"3\" borderId=\"0\" xfId=\"0\" "
           "applyNumberFormat=\"1\" applyFont=\"1\" applyFill=\"1\"/></cellXfs>"
           "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" "
           "builtinId=\"0\"/></cellStyles><dxfs count=\"0\"/><tableStyles count=\"0\"/>"
           "</styleSheet>";
}

// Borrows the string's bytes: the string must outlive the view.
QByteArrayView view(const std::string &s)
{
    return QByteArrayView(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

// Keeps the row number's digits for the cell references cellStart may need, and resets the
// expected column to 0. Call it before the row's cells, and end after them.
void XlsxRows::begin(int64_t row)
{
    const auto result = std::to_chars(m_row, m_row + sizeof m_row, row);
    m_rowDigits = static_cast<int>(result.ptr - m_row);
    m_next = 0;
    char *const start = m_out.reserve(64);
    char *p = put(start, "<row r=\"");
    p = put(p, std::string_view(m_row, static_cast<size_t>(m_rowDigits)));
    p = put(p, "\">");
    // Nothing written through the reserved pointer counts until grow is told how many bytes were
    // used.
    m_out.grow(static_cast<size_t>(p - start));
}

void XlsxRows::end()
{
    m_out.append(QByteArrayView("</row>"));
}

// Writes a cell's opening up to its style and leaves the tag open: the caller adds the type, the
// value or "/>". Cells are to come in rising column order. The style is written as one digit, so
// its value must stay below 10.
char *XlsxRows::cellStart(char *p, int column, XlsxStyle style)
{
    // A cell right after the one before needs no reference (the sheet's own convention, and
    // Office's): the row's eight references would take a fifth of the sheet and, being all
    // different, half the time to pack it.
    if (column == m_next) {
        p = put(p, "<c s=\"");
    } else {
        // Columns were skipped, so the place must be named: column 7 of row 12, with 3 expected,
        // gets r="H12".
        p = put(p, "<c r=\"");
        *p++ = columnLetter(column);
        p = put(p, std::string_view(m_row, static_cast<size_t>(m_rowDigits)));
        p = put(p, "\" s=\"");
    }
    m_next = column + 1;
    *p++ = static_cast<char>('0' + static_cast<int>(style));
    *p++ = '"';
    return p;
}

void XlsxRows::number(int column, int64_t value, XlsxStyle style)
{
    // The opening takes at most 33 bytes even with a 19-digit row number; with 24 for the value
    // and 12 for the tags around it, 69 of the 96 are used.
    char *const start = m_out.reserve(96);
    char *p = put(cellStart(start, column, style), "><v>");
    p = std::to_chars(p, p + 24, value).ptr;
    p = put(p, "</v></c>");
    m_out.grow(static_cast<size_t>(p - start));
}

void XlsxRows::blank(int column, XlsxStyle style)
{
    char *const start = m_out.reserve(64);
    char *p = put(cellStart(start, column, style), "/>");
    m_out.grow(static_cast<size_t>(p - start));
}

void XlsxRows::moment(int column, const CellMoment &m, XlsxStyle style)
{
    // A spreadsheet counts days from 1899-12-30, which agrees with Excel's own numbering from 1
    // March 1900 on. 1970-01-01 gives 0 - (-25569) = 25569.
    const int64_t days = daysFromCivil(m.year, m.month, m.day) - daysFromCivil(1899, 12, 30);
    // The time is the fraction of a day, so 1970-01-01 06:00:00 is 25569.25. Dividing by a double
    // keeps the fraction.
    const double serial =
        static_cast<double>(days) + (m.hour * 3600 + m.minute * 60 + m.second) / 86400.0;
    char *const start = m_out.reserve(96);
    char *p = put(cellStart(start, column, style), "><v>");
    p = std::to_chars(p, p + 32, serial).ptr;
    p = put(p, "</v></c>");
    m_out.grow(static_cast<size_t>(p - start));
}

void XlsxRows::text(int column, QByteArrayView text, XlsxStyle style)
{
    // An empty text still leaves a cell, so the style's shading has no hole, and front() and
    // back() below have a character to look at.
    if (text.isEmpty()) {
        blank(column, style);
        return;
    }
    const std::array<XmlChar, 256> &table = xmlOfCp1251();
    // One byte grows to at most 7, as a control character or an escaped underscore does. The 96
    // covers the tags, at most 89 bytes with the longest row number.
    char *const start = m_out.reserve(static_cast<size_t>(text.size()) * 7 + 96);
    char *p = put(cellStart(start, column, style), " t=\"inlineStr\"><is><t");
    // Without xml:space a reader may drop blanks at the ends of the text.
    if (isBlank(text.front()) || isBlank(text.back()))
        p = put(p, " xml:space=\"preserve\"");
    *p++ = '>';
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The underscore alone needs a look ahead; other bytes depend on nothing but the table.
        if (b == '_' && looksEscaped(text, i)) {
            p = put(p, "_x005F_");
            continue;
        }
        const XmlChar &x = table[b];
        // Copies all 8 bytes whatever the entry's size; the next character or the closing tags
        // overwrite the surplus. After the last character the surplus lies within the room
        // reserved for the tags.
        std::memcpy(p, x.bytes.data(), x.bytes.size());
        p += x.size;
    }
    p = put(p, "</t></is></c>");
    m_out.grow(static_cast<size_t>(p - start));
}

void XlsxRows::text(int column, const QString &text, XlsxStyle style)
{
    if (text.isEmpty()) {
        blank(column, style);
        return;
    }
    // Escaped first, unlike the byte version, so the room to reserve is known exactly.
    const std::string escaped = xml(text, XmlPlace::SheetText);
    char *const start = m_out.reserve(escaped.size() + 96);
    char *p = put(cellStart(start, column, style), " t=\"inlineStr\"><is><t");
    // Characters from 0x80 up are ruled out before the narrowing to one byte. From here on the
    // name hides the member function blank, which the empty case above still calls.
    const auto blank = [](QChar c) { return c.unicode() < 0x80 && isBlank(c.toLatin1()); };
    if (blank(text.front()) || blank(text.back()))
        p = put(p, " xml:space=\"preserve\"");
    *p++ = '>';
    p = put(p, escaped);
    p = put(p, "</t></is></c>");
    m_out.grow(static_cast<size_t>(p - start));
}

void XlsxWriter::addSheet(const XlsxSheet &sheet, const std::function<void(int piece)> &written)
{
    // Takes the next place in the outline. It also gives the part's number, index + 1, which the
    // constructor has already put into the content types and relationships.
    const int index = m_added++;
    const int columns = static_cast<int>(sheet.widths.size());
    // The workbook part, with its names, filter ranges and print titles, is already written, so a
    // sheet that differs from its outline could not be put right any more.
    if (index >= static_cast<int>(m_sheets.size()) ||
        m_sheets[static_cast<size_t>(index)].name != sheet.name ||
        m_sheets[static_cast<size_t>(index)].rows != sheet.rows ||
        m_sheets[static_cast<size_t>(index)].columns != columns)
        throw std::logic_error("a sheet the workbook's outline does not name");
    // Includes the heading row: 8 columns and 1001 rows give "A1:H1001". At least one column width
    // is needed for the last letter to exist.
    const std::string range = std::string("A1:") + columnLetter(columns - 1) + number(sheet.rows);
    // All that stands before the rows in a sheet. The column widths are part of it, so they must
    // be known before the first row is made. The pane freezes row 1, and only the first sheet is
    // marked as the selected tab.
    std::string head =
        std::string(XmlHead) + "<worksheet xmlns=\"" + MainNs + "\" xmlns:r=\"" + RelNs +
        "\"><sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr><dimension ref=\"" + range +
        "\"/><sheetViews><sheetView " + (index == 0 ? "tabSelected=\"1\" " : "") +
        "workbookViewId=\"0\"><pane ySplit=\"1\" topLeftCell=\"A2\" "
        "activePane=\"bottomLeft\" state=\"frozen\"/><selection "
        "pane=\"bottomLeft\"/></sheetView></sheetViews><sheetFormatPr "
        "defaultRowHeight=\"15\"/><cols>";
    for (int c = 0; c < columns; ++c) {
        // Columns are counted from 1 here, and each gets an element of its own, with min and max
        // the same.
        const std::string n = number(c + 1);
        head += "<col min=\"" + n + "\" max=\"" + n + "\" width=\"" +
                widthText(storedWidth(sheet.widths[static_cast<size_t>(c)])) +
                "\" customWidth=\"1\"/>";
    }
    head += "</cols><sheetData>";
    // The filter covers the same range as the dimension. With fitToPage in the head, fitToHeight 0
    // makes a print one page wide and as many pages long as it needs.
    const std::string tail = "</sheetData><autoFilter ref=\"" + range +
                             "\"/><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" "
                             "bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/><pageSetup "
                             "paperSize=\"9\" fitToHeight=\"0\" orientation=\"landscape\"/>"
                             "</worksheet>";
    // A sheet with no pieces is still made as one, or it would have neither head nor tail.
    const int pieces = std::max(sheet.pieces, 1);
    // The head and the tail share the entry with the rows, so their bytes are added to the rows'
    // bound. The callback holds references to this method's locals and must not be called after
    // addSheet returns.
    m_zip.addPieces(
        "xl/worksheets/sheet" + number(index + 1) + ".xml", pieces,
        sheet.sizeBound + head.size() + tail.size(),
        [&](int piece, PieceBuffer &buffer) {
            // The head goes before the first piece's rows and the tail after the last one's; a
            // sheet of a single piece gets both.
            if (piece == 0)
                buffer.append(view(head));
            // Made anew for each piece, so pieces on different threads do not share a current row
            // or an expected column.
            XlsxRows rows(buffer);
            sheet.writeRows(piece, rows);
            if (piece == pieces - 1)
                buffer.append(view(tail));
        },
        written);
}

// Emits the parts around the sheets at once, so the sink must be ready to take bytes before the
// constructor returns. Only the sheets' own XML is left for addSheet.
XlsxWriter::XlsxWriter(ByteSink out, const QString &title,
                       const std::vector<XlsxSheetOutline> &sheetList, int threads,
                       uint64_t zip64From)
    : m_zip(std::move(out), threads, zip64From), m_sheets(sheetList)
{
    const int sheets = static_cast<int>(m_sheets.size());
    std::string types = std::string(XmlHead) +
                        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                        "content-types\"><Default Extension=\"rels\" "
                        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                        "<Override PartName=\"/xl/workbook.xml\" "
                        "ContentType=\"application/vnd.openxmlformats-officedocument."
                        "spreadsheetml.sheet.main+xml\"/>";
    // Sheet parts are numbered from 1, and these names must equal the ones addSheet gives its
    // entries.
    for (int s = 1; s <= sheets; ++s)
        types += "<Override PartName=\"/xl/worksheets/sheet" + number(s) +
                 ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument."
                 "spreadsheetml.worksheet+xml\"/>";
    types += "<Override PartName=\"/xl/styles.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml."
             "styles+xml\"/><Override PartName=\"/docProps/core.xml\" "
             "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
             "<Override PartName=\"/docProps/app.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.extended-"
             "properties+xml\"/></Types>";
    m_zip.add("[Content_Types].xml", view(types));

    // The package's entry point: a reader finds the workbook and the document's properties through
    // these relationships, not by their paths.
    const std::string rels =
        std::string(XmlHead) +
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/"
        "relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/extended-properties\" Target=\"docProps/app.xml\"/></Relationships>";
    m_zip.add("_rels/.rels", view(rels));

    // The "Z" in the format is a plain letter and claims UTC, so the time must be taken in UTC.
    const std::string now = QDateTime::currentDateTimeUtc()
                                .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"))
                                .toStdString();
    const std::string core =
        std::string(XmlHead) +
        "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/"
        "core-properties\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
        "xmlns:dcterms=\"http://purl.org/dc/terms/\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><dc:title>" +
        xml(title, XmlPlace::Text) + "</dc:title><dcterms:created xsi:type=\"dcterms:W3CDTF\">" +
        now + "</dcterms:created><dcterms:modified xsi:type=\"dcterms:W3CDTF\">" + now +
        "</dcterms:modified></cp:coreProperties>";
    m_zip.add("docProps/core.xml", view(core));
    const std::string app =
        std::string(XmlHead) +
        "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-"
        "properties\"><Application>Sobytex-LK</Application></Properties>";
    m_zip.add("docProps/app.xml", view(app));

    std::string workbook = std::string(XmlHead) + "<workbook xmlns=\"" + MainNs + "\" xmlns:r=\"" +
                           RelNs + "\"><bookViews><workbookView/></bookViews><sheets>";
    std::string workbookRels =
        std::string(XmlHead) +
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    // Gathered apart so that one pass over the sheets can fill four texts, with the filters' names
    // placed before the titles'.
    std::string filters;
    std::string titles;
    for (int s = 0; s < sheets; ++s) {
        const XlsxSheetOutline &sheet = m_sheets[static_cast<size_t>(s)];
        const std::string id = number(s + 1);
        // The r:id here must match the relationship's Id below. With two sheets these are rId1 and
        // rId2, and the styles take rId3, the first one free.
        workbook += "<sheet name=\"" + xml(sheet.name, XmlPlace::Attribute) + "\" sheetId=\"" + id +
                    "\" r:id=\"rId" + id + "\"/>";
        workbookRels += "<Relationship Id=\"rId" + id +
                        "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                        "relationships/worksheet\" Target=\"worksheets/sheet" +
                        id + ".xml\"/>";
        const std::string ref = sheetReference(sheet.name);
        // Starts with the quote that closes the name attribute. localSheetId counts from 0, while
        // sheetId counts from 1.
        const std::string local = "\" localSheetId=\"" + number(s) + "\"";
        // The hidden name that Excel keeps for a sheet's autofilter. It must cover the range
        // addSheet gives autoFilter: for 8 columns and 1001 rows, $A$1:$H$1001 of that sheet.
        filters += "<definedName name=\"_xlnm._FilterDatabase" + local + " hidden=\"1\">" + ref +
                   "!$A$1:$" + columnLetter(sheet.columns - 1) + "$" + number(sheet.rows) +
                   "</definedName>";
        // Repeats row 1, the headings, at the top of every printed page.
        titles +=
            "<definedName name=\"_xlnm.Print_Titles" + local + ">" + ref + "!$1:$1</definedName>";
    }
    workbook += "</sheets><definedNames>" + filters + titles + "</definedNames></workbook>";
    workbookRels += "<Relationship Id=\"rId" + number(sheets + 1) +
                    "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                    "relationships/styles\" Target=\"styles.xml\"/></Relationships>";
    m_zip.add("xl/workbook.xml", view(workbook));
    m_zip.add("xl/_rels/workbook.xml.rels", view(workbookRels));
    // The temporary string lives until the end of this statement, so the view is valid for the
    // whole call.
    m_zip.add("xl/styles.xml", view(stylesXml()));
}

// Call it last, after every sheet. The workbook part already lists all outlined sheets, so a
// missing one would leave a relationship to a part that is not there; the count is therefore
// checked before the package is closed.
void XlsxWriter::finish()
{
    if (m_added != static_cast<int>(m_sheets.size()))
        throw std::logic_error("a sheet of the workbook's outline not written");
    m_zip.finish();
}
