// Prints the channels in use as a table: every column of the channel table, the file name
// and band in a header on each page, a page number at the foot, as many pages as the rows
// need.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class QAbstractItemModel;
class QPagedPaintDevice;

struct ChannelPrintTable {
    QStringList headings;
    QVector<QStringList> rows;  // the channels in use, in number order
};

// From the channel table's model: the headings are row 0 when the model holds the heading
// row itself (200 rows), otherwise its horizontal header. A row is in use when its
// "Rx Freq" cell (column 1) is not empty.
ChannelPrintTable ChannelTableFromModel(const QAbstractItemModel& model);

// Paints the table onto the device (a QPrinter, or a QPdfWriter); returns the number of
// pages printed.
int PrintChannelTable(QPagedPaintDevice& device, const ChannelPrintTable& table, const QString& fileName,
                      const QString& band);
