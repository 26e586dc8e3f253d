/*
 * Turns the channel table into plain strings and paints them as a bordered table over as many
 * pages as needed. ChannelPrintTableFrom collects the headings and one row per channel in use,
 * each starting with the channel number. PrintChannelTable fits the columns to the page width,
 * splits the rows into pages of equal size, and draws the title, heading row, body rows and footer
 * on each page.
 */
#include "gui/print/table_printer.h"

#include "channels/channel_table.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

ChannelPrintTable ChannelPrintTableFrom(const dpmr::ChannelTable& channels)
{
    ChannelPrintTable table;
    for (const dpmr::TableColumn& column : dpmr::TableColumns())
        table.headings << QString::fromUtf8(column.heading.data(), static_cast<qsizetype>(column.heading.size()));
    // Channels are numbered 1 to kTableChannels inclusive; empty ones are skipped, so the printed
    // numbers can have gaps.
    for (int channel = 1; channel <= dpmr::kTableChannels; ++channel) {
        if (channels.isRowEmpty(channel))
            continue;
        // Each row holds the number followed by the cells from col::kRx up to kCount, that is 1 +
        // (kCount - kRx) cells.
        QStringList row{QString::number(channel)};
        for (int column = dpmr::col::kRx; column < dpmr::col::kCount; ++column)
            row << QString::fromStdString(channels.cell(channel, column));
        table.rows.append(row);
    }
    return table;
}

int PrintChannelTable(QPagedPaintDevice& device, const ChannelPrintTable& table, const QString& fileName,
                      const QString& band)
{
    QPainter painter;
    // No pages are painted if the painter cannot start on the device.
    if (!painter.begin(&device))
        return 0;

    QFont font(QStringLiteral("Sans Serif"), 9);
    painter.setFont(font);
    const QFontMetrics fm(font, &device);
    // Each line is 1.5 times the font height; with a font height of 20 units, a line is 30.
    const int lineHeight = fm.height() * 3 / 2;
    // Each cell gets one digit's width of padding on each side.
    const int pad = fm.horizontalAdvance(QLatin1Char('0'));
    const QRect page(0, 0, device.width(), device.height());

    // Column widths from the widest text of each column, scaled together to the page's
    // width.
    const int columns = static_cast<int>(table.headings.size());
    QVector<int> widths(columns, 0);
    for (int c = 0; c < columns; ++c) {
        widths[c] = fm.horizontalAdvance(table.headings[c]);
        for (const QStringList& row : table.rows)
            if (c < row.size())
                widths[c] = std::max(widths[c], fm.horizontalAdvance(row[c]));
        widths[c] += 2 * pad;
    }
    int total = 0;
    for (int w : widths)
        total += w;
    // Every width is scaled by the page width over the sum: widths 100 and 300 on a 2000-wide page
    // become 500 and 1500. Truncation can leave the columns a few units short of the right edge.
    if (total > 0) {
        for (int& w : widths)
            w = static_cast<int>(static_cast<qint64>(w) * page.width() / total);
        total = page.width();
    }

    const int headerLines = 2;  // title line, blank line
    const int footerLines = 2;
    // Lines per page minus 2 header lines, 2 footer lines and the heading row, with at least 1: a
    // page 100 lines high holds 95 rows.
    const int bodyRows = std::max(1, page.height() / lineHeight - headerLines - footerLines - 1);
    // Ceiling division: 200 rows at 95 per page give 3 pages; an empty table still prints 1 page.
    const int pages = std::max(1, static_cast<int>((table.rows.size() + bodyRows - 1) / bodyRows));
    const QString title = QStringLiteral("File: %1    Band: %2")
                              .arg(fileName.isEmpty() ? QStringLiteral("Untitled") : fileName, band);

    for (int p = 0; p < pages; ++p) {
        // A new page is started between pages, never before the first.
        if (p > 0)
            device.newPage();
        int y = 0;
        QFont bold = font;
        bold.setBold(true);
        painter.setFont(bold);
        painter.drawText(QRect(0, y, page.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, title);
        y += lineHeight * headerLines;

        // Each call draws one row at y and moves y down one line; cells missing from a short row
        // are drawn empty.
        auto drawRow = [&](const QStringList& cells, bool heading) {
            painter.setFont(heading ? bold : font);
            int x = 0;
            for (int c = 0; c < columns; ++c) {
                const QRect cell(x, y, widths[c], lineHeight);
                if (heading)
                    painter.fillRect(cell, QColor(225, 225, 225));
                painter.drawRect(cell);
                painter.drawText(cell, Qt::AlignCenter, c < cells.size() ? cells[c] : QString());
                x += widths[c];
            }
            y += lineHeight;
        };
        drawRow(table.headings, true);
        const int first = p * bodyRows;
        const int last = std::min(static_cast<int>(table.rows.size()), first + bodyRows);
        for (int r = first; r < last; ++r)
            drawRow(table.rows[r], false);
        // With no rows, this note goes on the line under the heading row.
        if (table.rows.isEmpty()) {
            painter.setFont(font);
            painter.drawText(QRect(0, y, total, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             QStringLiteral("No channels in use."));
        }

        painter.setFont(font);
        // The footer sits on the last line of the page, wherever the body ended.
        painter.drawText(QRect(0, page.height() - lineHeight, page.width(), lineHeight), Qt::AlignCenter,
                         QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages));
    }
    painter.end();
    return pages;
}
