// CProgramView's inner state, shared by the view's files: program_view.cpp (building the
// view, loading and storing the table, the row operations' target) and
// program_view_editing.cpp (the in-place editors and the keyboard).
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableWidgetItem>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "channels/channel_table.h"
#include "codeplug/codeplug.h"
#include "gui/channels/channel_grid.h"
#include "gui/channels/program_view.h"
#include "values/tone.h"

namespace program_view_detail {

inline QString ToQt(const std::string& text)
{
    return QString::fromStdString(text);
}

inline QString ToQt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string FromQt(const QString& text)
{
    return text.toStdString();
}

struct Cell {
    int row;
    int column;
};

}  // namespace program_view_detail

struct CProgramView::Private {
    class Cell;

    dpmr::Codeplug* image = nullptr;
    // The table shown when nobody else attached one.
    dpmr::ChannelTable ownTable;
    dpmr::ChannelTable* table = &ownTable;
    // What an edit that clears a record writes into when no image is attached.
    dpmr::Codeplug scratch;
    CTableRows* rows = nullptr;
    std::function<void(int)> rangeHandler;

    QStringList headings;
    QComboBox* rangeCombo = nullptr;
    QPushButton* editButton = nullptr;
    CChannelGrid* grid = nullptr;

    QLineEdit* freqEditor = nullptr;
    QComboBox* toneEditor = nullptr;  // made by toneList() when first needed
    QComboBox* choiceEditor = nullptr;
    QLineEdit* aliasEditor = nullptr;

    // The open editor and the cell it edits.
    dpmr::EditorKind open = dpmr::EditorKind::None;
    int openChannel = 0;
    int openColumn = 0;

    // The tone list over the viewport, made on first use; `filter` hears its keys and focus.
    QComboBox* toneList(QObject* filter)
    {
        if (toneEditor)
            return toneEditor;
        toneEditor = new QComboBox(grid->viewport());
        toneEditor->setObjectName(QStringLiteral("toneEditor"));
        toneEditor->setAccessibleName(QObject::tr("Tone list"));
        toneEditor->setEditable(true);
        toneEditor->setInsertPolicy(QComboBox::NoInsert);
        toneEditor->setCompleter(nullptr);  // a typed tone stays as typed
        toneEditor->setMaxVisibleItems(20);
        for (const std::string& tone : dpmr::ToneList())
            toneEditor->addItem(program_view_detail::ToQt(tone));
        toneEditor->lineEdit()->setAlignment(Qt::AlignCenter);
        toneEditor->lineEdit()->setObjectName(QStringLiteral("toneEditorText"));
        toneEditor->lineEdit()->setAccessibleName(QObject::tr("Tone"));
        toneEditor->installEventFilter(filter);
        toneEditor->lineEdit()->installEventFilter(filter);
        toneEditor->hide();
        return toneEditor;
    }

    QWidget* editorWidget(dpmr::EditorKind kind) const
    {
        switch (kind) {
        case dpmr::EditorKind::Frequency: return freqEditor;
        case dpmr::EditorKind::ToneList: return toneEditor;
        case dpmr::EditorKind::ChoiceList: return choiceEditor;
        case dpmr::EditorKind::Text: return aliasEditor;
        case dpmr::EditorKind::None: break;
        }
        return nullptr;
    }

    // What a cell of the grid shows for `role`, read from the table whenever the view asks:
    // the grid's items hold no text of their own (see Cell), so a load or an edit
    // changes the table and then tells the view which rows to draw again. An invalid value
    // leaves the role to the item.
    QVariant cellData(int row, int column, int role) const
    {
        const int channel = row + 1;
        // A record the table cannot show stays in the image as it is; the row says so, so
        // that nobody takes it for a free channel.
        const bool kept = column != dpmr::col::kNumber && table->isRowUndecodable(channel);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            if (column == dpmr::col::kNumber)
                return QString::number(channel);
            if (kept && column == dpmr::col::kRx)
                return QObject::tr("(kept as is)");
            return program_view_detail::ToQt(table->cell(channel, column));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole:
            if (kept)
                return QObject::tr("Channel %1 holds data this editor cannot show. It is kept as it is until "
                                   "you type a frequency into this row.")
                    .arg(channel);
            break;
        case Qt::ForegroundRole:
            if (kept)
                return grid->palette().brush(QPalette::Disabled, QPalette::Text);
            break;
        default:
            break;
        }
        return {};
    }

    // Tells the view (and a screen reader) that rows first..last (channels) show new texts.
    void refreshRows(int first, int last)
    {
        QAbstractItemModel* model = grid->model();
        emit model->dataChanged(model->index(first - 1, 0), model->index(last - 1, dpmr::col::kCount - 1));
    }

    void refreshRow(int channel) { refreshRows(channel, channel); }

    void refreshAll()
    {
        refreshRows(1, dpmr::kTableChannels);
        rangeCombo->blockSignals(true);
        rangeCombo->clear();
        for (const std::string& entry : table->rangeEntries())
            rangeCombo->addItem(program_view_detail::ToQt(entry));
        rangeCombo->setCurrentIndex(table->rangeSelection());
        rangeCombo->blockSignals(false);
    }

    void setCurrent(int row, int column)
    {
        grid->setCurrentCell(row, column);
        if (QTableWidgetItem* item = grid->item(row, column))
            grid->scrollToItem(item);
    }

    void setCurrent(program_view_detail::Cell cell) { setCurrent(cell.row, cell.column); }

    // Puts the open editor exactly over its cell.
    void placeEditor()
    {
        if (QWidget* w = editorWidget(open))
            w->setGeometry(grid->visualItemRect(grid->item(openChannel - 1, openColumn)));
    }

    // Hides the open editor without taking its text. Marked closed first, so the focus-out
    // that hiding causes does not store it; the focus goes back to the table.
    void dropEditor()
    {
        QWidget* w = editorWidget(open);
        open = dpmr::EditorKind::None;
        if (!w)
            return;
        QWidget* focus = QApplication::focusWidget();
        if (focus && (focus == w || w->isAncestorOf(focus)))
            grid->setFocus(Qt::OtherFocusReason);
        w->hide();
    }

    // "Rx Freq of channel 8": what a screen reader says for the editor of that cell.
    QString cellName(int channel, int column) const
    {
        return QStringLiteral("%1 of channel %2").arg(headings.value(column)).arg(channel);
    }
};

// A cell of the channel grid. It keeps only its place and asks the view's table for what it
// shows, so there is one copy of every text (the table's) and nothing to keep in step: 1791
// texts set one by one on every load cost more than drawing the few rows in view.
class CProgramView::Private::Cell final : public QTableWidgetItem {
public:
    Cell(const CProgramView::Private& owner, int row, int column)
        : QTableWidgetItem(QTableWidgetItem::UserType), view_(owner), row_(row), column_(column)
    {
    }

    QVariant data(int role) const override
    {
        QVariant shown = view_.cellData(row_, column_, role);
        return shown.isValid() ? shown : QTableWidgetItem::data(role);
    }

    QTableWidgetItem* clone() const override { return new Cell(view_, row_, column_); }

private:
    const CProgramView::Private& view_;
    int row_;
    int column_;
};
