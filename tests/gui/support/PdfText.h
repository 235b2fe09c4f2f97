#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>

namespace salvora::testing {

// The text of each page of a PDF file as `pdftotext -layout` lays it out; empty when it cannot be read.
QStringList pdfPages(const QString& file);
inline QStringList pdfPages(const std::filesystem::path& file) {
    return pdfPages(QString::fromStdString(file.string()));
}

// The first line of a page that contains the text, runs of blanks given back as one.
QString lineWith(const QString& page, const QString& text);

// Every line of a page that contains the text, in order, runs of blanks given back as one.
QStringList linesWith(const QString& page, const QString& text);

} // namespace salvora::testing
