// Factories of the settings dialogs: rows of the main window's command table. Each dialog
// loads from the document's image when it opens and stores when it closes, however closed.
#pragma once

#include <QDialog>

#include <memory>

class CProgramDoc;

std::unique_ptr<QDialog> MakeScanInfoDialog(CProgramDoc& doc, QWidget* parent);
std::unique_ptr<QDialog> MakeBasicSettingDialog(CProgramDoc& doc, QWidget* parent);
std::unique_ptr<QDialog> MakeAlarmDialog(CProgramDoc& doc, QWidget* parent);
