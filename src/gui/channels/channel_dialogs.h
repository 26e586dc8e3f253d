// Factories of the channel dialogs: rows of the main window's command table. Each dialog
// works on the document's image with the band limits in force, loads when it opens and
// stores when it closes, however it is closed.
#pragma once

#include <QDialog>

#include <memory>

class CProgramDoc;

// "Channel edit" on the channel of the table's current row.
std::unique_ptr<QDialog> MakeChannelEditDialog(CProgramDoc& doc, QWidget* parent);
std::unique_ptr<QDialog> MakeVfoDialog(CProgramDoc& doc, QWidget* parent);
std::unique_ptr<QDialog> MakePmsDialog(CProgramDoc& doc, QWidget* parent);
