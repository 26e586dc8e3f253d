// CMyDocManager: the file dialogs of Open and Save As, and the dated backups. Both dialogs
// offer "*.dat" and all files, open in the remembered folder (else "DATA"), and on a
// confirmed choice remember the chosen file's folder. Save As appends ".dat" to a name typed
// without an extension and asks before replacing a file.
#pragma once

#include <QString>

#include "codeplug/result.h"

namespace dpmr {
class Codeplug;
}

class QWidget;
struct AppConfig;

class CMyDocManager {
public:
    explicit CMyDocManager(AppConfig& config) : config_(config) {}

    // The chosen path, or empty when cancelled (the remembered folder then stays).
    QString promptOpenFileName(QWidget* parent);
    QString promptSaveFileName(QWidget* parent, const QString& proposedName);

    // Saves image as a dated file ("read-2026-12-12_134501.dat", a number added when that
    // name is taken) in the backups folder, which is made when missing.
    struct Backup {
        dpmr::Status status;
        QString path;  // empty after a failure
    };
    Backup saveBackup(const dpmr::Codeplug& image, const QString& kind) const;

private:
    void remember(const QString& path);
    AppConfig& config_;
};
