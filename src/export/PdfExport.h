#pragma once

#include <QString>

#include <functional>

class TablePages;

// Device units per inch of the PDF pages.
constexpr int PdfResolution = 600;

// Writes the pages as a PDF document of landscape A4 pages through FileWriter, so the file is
// replaced only once the whole document is on disk. progress as TablePages::paint; returns false
// when it stopped the writing, and the file that was there stays as it was. Throws ActionError
// naming the file and the reason.
bool WritePdf(const QString &path, TablePages &pages,
              const std::function<bool(int done, int total)> &progress = {});
