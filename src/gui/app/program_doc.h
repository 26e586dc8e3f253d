// CProgramDoc: the one open codeplug. Its image, its file name (empty, or the model name,
// for a new codeplug) and a snapshot of the image as it was last created, opened, saved
// or read, to tell whether closing it would lose changes.
//
// The channel table's cells are a working copy of part of the image, so both the image
// and the snapshot are compared as they are after a table store into a copy: the table's
// pending edits count as changes, and the derived tables a store recomputes do not.
#pragma once

#include <QString>

#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "codeplug/result.h"

class CProgramView;

class CProgramDoc {
public:
    CProgramDoc() = default;

    dpmr::Codeplug& image() { return image_; }
    const dpmr::Codeplug& image() const { return image_; }
    QString fileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }

    void setView(CProgramView* view) { view_ = view; }

    // The defaults of a new codeplug with the given band; the file name becomes the model
    // name. The caller reloads the table and then calls markClean().
    bool OnNewDocument(const dpmr::BandLimits& band, const QString& modelName);
    // Reads the file into the image; on success the file name becomes its full path. A
    // refused file changes nothing.
    dpmr::OpenResult OnOpenDocument(const QString& path);
    // Stores the channel table into the image, then writes the file. On success the file
    // name becomes the path.
    dpmr::Status OnSaveDocument(const QString& path);

    // The state to compare against from now on.
    void markClean();
    bool isModified() const;

private:
    dpmr::Codeplug storedCopy() const;

    dpmr::Codeplug image_;
    dpmr::Codeplug snapshot_;
    QString fileName_;
    CProgramView* view_ = nullptr;
};
