// CProgramView's inner state, shared by the view's files: program_view.cpp (building the
// view, loading and storing the table, the row operations' target) and
// program_view_editing.cpp (the in-place editors and the keyboard).
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QSignalBlocker>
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

    // What the cells show, row by row (kCount texts per row), and each row's note: a load
    // compares with these instead of asking every item for its text and tool tip.
    std::vector<QString> shownTexts = std::vector<QString>(std::size_t{dpmr::kTableChannels} * dpmr::col::kCount);
    std::vector<QString> shownNotes = std::vector<QString>(dpmr::kTableChannels);

    void refreshRow(int channel)
    {
        const int row = channel - 1;
        // A record the table cannot show stays in the image as it is; the row says so, so
        // that nobody takes it for a free channel.
        const bool kept = table->isRowUndecodable(channel);
        const QString note =
            kept ? QObject::tr("Channel %1 holds data this editor cannot show. It is kept as it is until "
                               "you type a frequency into this row.")
                       .arg(channel)
                 : QString();
        // Most rows never carry the note: their items are left alone.
        const bool noteChanged = shownNotes[static_cast<std::size_t>(row)] != note;
        shownNotes[static_cast<std::size_t>(row)] = note;
        for (int c = dpmr::col::kRx; c < dpmr::col::kCount; ++c) {
            // Only a changed text is set: every set repaints and tells the view (a load
            // refreshes 1791 cells, most of them as they were).
            QString& shown = shownTexts[static_cast<std::size_t>(row * dpmr::col::kCount + c)];
            QString text = kept && c == dpmr::col::kRx ? QObject::tr("(kept as is)")
                                                       : program_view_detail::ToQt(table->cell(channel, c));
            const bool textChanged = shown != text;
            if (!textChanged && !noteChanged)
                continue;
            QTableWidgetItem* item = grid->item(row, c);
            if (textChanged) {
                shown = std::move(text);
                item->setText(shown);
            }
            if (noteChanged) {
                item->setToolTip(note);
                item->setData(Qt::AccessibleDescriptionRole, note);
                item->setForeground(kept ? grid->palette().brush(QPalette::Disabled, QPalette::Text) : QBrush());
            }
        }
    }

    void refreshAll()
    {
        {
            // Until the table is first shown no one watches its cells (no painting, no screen
            // reader): the model's per-cell notices are left out, and the first paint draws
            // them all.
            const QSignalBlocker quiet(grid->isVisible() ? nullptr : grid->model());
            for (int ch = 1; ch <= dpmr::kTableChannels; ++ch)
                refreshRow(ch);
        }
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
