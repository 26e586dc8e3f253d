#include "gui/document/program_doc.h"

#include <QFileInfo>

#include "channels/contact_checks.h"
#include "gui/common/native_path.h"
#include "operations/new_codeplug.h"

bool CProgramDoc::isUntitled() const
{
    return fileName_.isEmpty() || !QFileInfo(fileName_).isAbsolute();
}

QString CProgramDoc::displayName() const
{
    return isUntitled() ? QStringLiteral("Untitled") : QFileInfo(fileName_).fileName();
}

int CProgramDoc::currentChannel() const
{
    return hooks_.currentChannel ? hooks_.currentChannel() : 1;
}

void CProgramDoc::commitEditor() const
{
    if (hooks_.commitEditor)
        hooks_.commitEditor();
}

void CProgramDoc::LoadTable()
{
    undoStack_.clear();
    table_.LoadTable(image_);
    if (hooks_.tableLoaded)
        hooks_.tableLoaded();
}

void CProgramDoc::ReloadFromImage()
{
    undoStack_.clear();
    table_.LoadTable(image_);
    dpmr::CheckContactsAndGroups(image_);
    if (hooks_.tableLoaded)
        hooks_.tableLoaded();
}

void CProgramDoc::StoreTable()
{
    commitEditor();
    table_.StoreTable(image_);
}

void CProgramDoc::OnNewDocument(const QString& modelName)
{
    dpmr::WriteNewCodeplugDefaults(image_, table_.band());
    fileName_ = modelName;
    ReloadFromImage();
    markClean();
}

dpmr::OpenResult CProgramDoc::OnOpenDocument(const QString& path)
{
    dpmr::OpenResult result = dpmr::OpenDatFile(dpmr::gui::NativePath(path), image_);
    if (result.ok()) {
        fileName_ = QFileInfo(path).absoluteFilePath();
        ReloadFromImage();
        markClean();
    }
    return result;
}

dpmr::Status CProgramDoc::OnSaveDocument(const QString& path)
{
    StoreTable();
    dpmr::Status status = dpmr::SaveDatFile(dpmr::gui::NativePath(path), image_);
    if (status) {
        fileName_ = QFileInfo(path).absoluteFilePath();
        markClean();
    }
    return status;
}

void CProgramDoc::OnReadFromRadio()
{
    ReloadFromImage();
    markClean();
}

dpmr::Codeplug CProgramDoc::storedCopy() const
{
    commitEditor();
    dpmr::Codeplug copy = image_;
    dpmr::ChannelTable table = table_;
    table.StoreTable(copy);
    return copy;
}

void CProgramDoc::markClean()
{
    snapshot_ = storedCopy();
    undoStack_.setClean();
}

bool CProgramDoc::isModified() const { return storedCopy() != snapshot_; }
