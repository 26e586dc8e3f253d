// File dialogs for Open and Save As, through one seam so tests can answer them in advance.
//
// A test calls FileDialog::setNextFileName(...) before the action that would show a
// dialog; the next dialog is then not shown, the folder and proposed name it would have
// opened with are recorded, and the given name is returned as if the person had chosen it
// (an empty name stands for Cancel).
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace dpmr::gui {

struct FileDialogOptions {
    QString caption;
    QString folder;         // the folder the dialog opens in
    QString proposedName;   // save mode: the file name filled in
    QStringList filters;    // "*.dat (*.dat)", "All Files (*)"
    QString defaultSuffix;  // save mode: appended to a name typed without one ("dat")
};

class FileDialog {
public:
    // The chosen full path, or an empty text when cancelled.
    static QString getOpenFileName(QWidget* parent, const FileDialogOptions& options);
    // Save mode: appends the default suffix and asks before an existing file is replaced.
    static QString getSaveFileName(QWidget* parent, const FileDialogOptions& options);

    // Test seam.
    static void setNextFileName(const QString& fileName);
    static void clearNextFileName();
    static FileDialogOptions lastOptions();
    static int shownCount();
};

}  // namespace dpmr::gui
