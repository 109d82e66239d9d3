#pragma once

#include "export/ExportText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

// The one CSV form of the program, for the event tables and the statistics alike, as a
// spreadsheet opens it by double-click in a Russian locale: UTF-8 with a byte-order mark, ';'
// between fields, CR LF after every record. Fields holding ';', '"', CR or LF are quoted, their
// quotes doubled.
//
// A text field that a spreadsheet would take for a formula, a number, a date, a time or a truth
// value gets an invisible WORD JOINER (U+2060) in front: one whose first character after any
// blanks is not a letter (= + - @, a tab, CR, a digit, a bracket ...), and TRUE, FALSE, ИСТИНА,
// ЛОЖЬ in any case. The spreadsheet then keeps it as text and shows exactly the table's text.
// Number fields are written bare, for the spreadsheet to count with.
class CsvWriter {
public:
    // Writes the byte-order mark at once.
    explicit CsvWriter(ByteSink sink);
    CsvWriter(const CsvWriter &) = delete;
    CsvWriter &operator=(const CsvWriter &) = delete;

    void text(QStringView text);
    // A text of the program's own that no spreadsheet takes for anything else (a heading): never
    // marked.
    void heading(QStringView text);
    // A Windows-1251 text, as the table holds it.
    void textCp1251(QByteArrayView text);
    void number(qint64 value);
    // A whole record of the event table at once: the number, then the cells of an event line
    // ("c1*c2*c3*c4*c5*c6*") without their trailing blanks, then the record's end.
    void eventRecord(qint64 number, QByteArrayView eventLine);
    // The same with the cells as the export's language writes them.
    void eventRecord(qint64 number, QByteArrayView eventLine, ExportCells &cells);
    void endRecord();
    // Hands what is buffered to the sink; call at the end.
    void flush();

    // Whether a text gets the mark.
    static bool needsMark(QStringView text);
    static bool needsMarkCp1251(QByteArrayView text);

private:
    void utf8Field(QStringView text, bool mark);
    char *room(qsizetype bytes);
    void separate();
    char *cp1251Field(char *q, QByteArrayView text) const;

    ByteSink m_sink;
    const std::array<Utf8Char, 256> &m_utf8;
    QByteArray m_buffer;
    qsizetype m_used = 0;
    bool m_midRecord = false;
};
