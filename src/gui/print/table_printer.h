// Prints the channels in use as a table: every column of the channel table, the file name
// and band in a header on each page, a page number at the foot, as many pages as the rows
// need.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class QPagedPaintDevice;

namespace dpmr {
class ChannelTable;
}

struct ChannelPrintTable {
    QStringList headings;
    QVector<QStringList> rows;  // the channels in use, in number order
};

// The headings and the rows in use (a non-empty "Rx Freq" cell) of the channel table.
ChannelPrintTable ChannelPrintTableFrom(const dpmr::ChannelTable& channels);

// Paints the table onto the device (a QPrinter, or a QPdfWriter); returns the number of
// pages printed.
int PrintChannelTable(QPagedPaintDevice& device, const ChannelPrintTable& table, const QString& fileName,
                      const QString& band);
