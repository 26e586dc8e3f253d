// The program's few settings between runs and the folders it uses.
//
// Program.ini, the "DATA" folder and the "backups" folder live beside the executable when
// that folder can be written (a copy unpacked anywhere). An installed copy cannot write
// there, so it keeps Program.ini in the user's configuration folder and "DATA" and
// "backups" in a folder of the user's documents; a Program.ini beside such an executable
// (MODEL set by whoever installed it, say) is still read, for every key the user's own
// copy does not hold.
#pragma once

#include <QString>

#include "gui/app/ini_file.h"

struct AppFolders {
    QString config;   // holds Program.ini, the one that is written
    QString shared;   // the executable folder when it is not config: its Program.ini is read only
    QString data;     // "DATA": where the file dialogs open first
    QString backups;  // "backups", beside "DATA"
};

// Chooses the folders for an executable in exeFolder (see above).
AppFolders ResolveAppFolders(const QString& exeFolder);
// Whether a file can be created in folder (tries it).
bool IsFolderWritable(const QString& folder);

struct AppConfig {
    AppFolders folders;
    IniFile ini;
    QString portName;    // COM
    QString lastFolder;  // LASTPATH
    QString modelName;   // MODEL (never written)
    // Setting menu: a write is read back and compared (VERIFY=1); every byte of a transfer
    // is logged to traceFile while traceOn (TRACE=1, TRACEFILE). The file is remembered
    // when the trace is turned off, so turning it on again proposes it.
    bool verifyAfterWrite = false;
    bool traceOn = false;
    QString traceFile;

    // Points the IniFile at Program.ini, reads COM, LASTPATH and MODEL (each from the
    // shared Program.ini when the written one lacks it), and creates the
    // "DATA" folder when nothing of that name exists (a failure is ignored).
    void load(const AppFolders& where);
    // Writes COM, LASTPATH, VERIFY, TRACE and TRACEFILE; an empty value is never written, so
    // an existing key stays.
    void save() const;

    // The folder a file dialog opens in: the remembered one, else "DATA".
    QString dialogFolder() const;
};

inline const QString kSetupSection = QStringLiteral("Setup");
