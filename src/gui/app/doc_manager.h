// CMyDocManager: the file dialogs of Open and Save As. Both offer "*.dat" and all files,
// open in the remembered folder (else "DATA"), and on a confirmed choice remember the
// chosen file's folder. Save As appends ".dat" to a name typed without an extension and
// asks before replacing a file.
#pragma once

#include <QString>

class QWidget;
struct AppConfig;

class CMyDocManager {
public:
    explicit CMyDocManager(AppConfig& config) : config_(config) {}

    // The chosen path, or empty when cancelled (the remembered folder then stays).
    QString promptOpenFileName(QWidget* parent);
    QString promptSaveFileName(QWidget* parent, const QString& proposedName);

private:
    void remember(const QString& path);
    AppConfig& config_;
};
