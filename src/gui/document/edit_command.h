// One row of the command table: everything the main window needs to offer a dialog and to
// run it around the document. The window builds the Edit menu (and wires the "Channel edit"
// button) from the rows and runs every row through one function; adding a dialog is one row
// in the table plus a factory in its feature folder.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>
#include <span>

class CProgramDoc;
class QWidget;

struct EditCommand {
    enum class Place {
        EditMenu,           // an entry of the Edit menu, in table order
        ChannelEditButton,  // the "Channel edit" button above the channel table
    };

    const char* objectName;   // "editScanInfo"; the action's and the dialog's object name
    const char* label;        // "Scan Info"
    Place place;
    bool storeTableFirst;     // the table store before the dialog opens
    bool reloadTableAfter;    // the table load after it closes, however it was closed
    std::unique_ptr<QDialog> (*make)(CProgramDoc& doc, QWidget* parent);
    // The letter of the label that Alt reaches the entry by ('n' in "Scan Info"), chosen so
    // that no other entry of the Edit menu has it; 0: the first free one.
    char accessKey = 0;
};

// Where a row's dialog opens when a person comes to it for one field (a line of a
// comparison): the channel "Channel edit" shows, then the page, the field's widget (named
// after the field's key) and the row of a list that get the focus. Empty: as the menu opens it.
struct EditFocus {
    int channel = 0;  // 1..199; 0: the table's current row
    QString page;
    QString field;
    int entry = 0;  // from 1
};

// The program's rows, in Edit menu order.
std::span<const EditCommand> EditCommands();
