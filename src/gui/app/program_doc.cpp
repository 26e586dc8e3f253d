/*
 * Keeps the codeplug image and its file name, loads and saves them as .dat files, and tells
 * whether anything changed by comparing a copy that includes the view's table with the snapshot
 * taken by markClean. The file name changes only when a load or save succeeds.
 */
#include "program_doc.h"

#include <QFileInfo>

#include "codeplug/defaults.h"
#include "gui/channels/program_view.h"
#include "gui/common/native_path.h"

bool CProgramDoc::OnNewDocument(const dpmr::BandLimits& band, const QString& modelName)
{
    dpmr::WriteNewCodeplugDefaults(image_, band);
    fileName_ = modelName;
    return true;
}

dpmr::OpenResult CProgramDoc::OnOpenDocument(const QString& path)
{
    dpmr::OpenResult result = dpmr::OpenDatFile(dpmr::gui::NativePath(path), image_);
    if (result.ok())
        fileName_ = QFileInfo(path).absoluteFilePath();
    return result;
}

dpmr::Status CProgramDoc::OnSaveDocument(const QString& path)
{
    if (view_)
        view_->StoreTable();
    dpmr::Status status = dpmr::SaveDatFile(dpmr::gui::NativePath(path), image_);
    if (status)
        fileName_ = QFileInfo(path).absoluteFilePath();
    return status;
}

dpmr::Codeplug CProgramDoc::storedCopy() const
{
    dpmr::Codeplug copy = image_;
    if (view_)
        view_->StoreTableInto(copy);
    return copy;
}

void CProgramDoc::markClean() { snapshot_ = storedCopy(); }

// Both sides include the table's pending rows, so an edit still in the view counts as a change
// before it is stored into the image.
bool CProgramDoc::isModified() const { return storedCopy() != snapshot_; }
