#include "gui/document/program_doc.h"

#include <QFileInfo>
#include <QUndoCommand>

#include <utility>

#include "channels/contact_checks.h"
#include "gui/common/native_path.h"
#include "operations/new_codeplug.h"

// One step of a command that changed the image: the document as it stood before and after.
// Pushed after the change is made, so the first redo does nothing.
class CDocumentStep : public QUndoCommand {
public:
    CDocumentStep(CProgramDoc& doc, const QString& name, CProgramDoc::State before, CProgramDoc::State after)
        : QUndoCommand(name), doc_(doc), before_(std::move(before)), after_(std::move(after))
    {
    }
    void undo() override { doc_.restore(after_, before_); }
    void redo() override
    {
        if (!std::exchange(done_, false))
            doc_.restore(before_, after_);
    }

private:
    CProgramDoc& doc_;
    CProgramDoc::State before_;
    CProgramDoc::State after_;
    bool done_ = true;
};

bool CProgramDoc::isUntitled() const
{
    return fileName_.isEmpty() || !QFileInfo(fileName_).isAbsolute();
}

QString CProgramDoc::displayName() const
{
    if (readFromRadio_ && isUntitled())
        return QStringLiteral("Read from the radio");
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

void CProgramDoc::tableChanged() const
{
    if (hooks_.tableLoaded)
        hooks_.tableLoaded();
}

void CProgramDoc::LoadTable()
{
    table_.LoadTable(image_);
    tableChanged();
}

void CProgramDoc::ReloadFromImage()
{
    table_.LoadTable(image_);
    dpmr::CheckContactsAndGroups(image_);
    tableChanged();
}

void CProgramDoc::StoreTable()
{
    commitEditor();
    table_.StoreTable(image_);
}

void CProgramDoc::OnNewDocument(const QString& modelName)
{
    dpmr::Codeplug image;
    dpmr::WriteNewCodeplugDefaults(image, table_.band());
    OnNewDocument(modelName, image);
}

void CProgramDoc::OnNewDocument(const QString& modelName, const dpmr::Codeplug& image)
{
    image_ = image;
    fileName_ = modelName;
    readFromRadio_ = false;
    undoStack_.clear();
    ReloadFromImage();
    markClean();
}

dpmr::OpenResult CProgramDoc::OnOpenDocument(const QString& path)
{
    dpmr::OpenResult result = dpmr::OpenDatFile(dpmr::gui::NativePath(path), image_);
    if (result.ok()) {
        fileName_ = QFileInfo(path).absoluteFilePath();
        readFromRadio_ = false;
        undoStack_.clear();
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
        readFromRadio_ = false;
        markClean();
    }
    return status;
}

void CProgramDoc::OnReadFromRadio(const dpmr::Codeplug& before, const QString& modelName)
{
    State old = state();
    old.image = before;
    ReloadFromImage();
    fileName_ = modelName;
    readFromRadio_ = true;
    markClean();
    undoStack_.push(new CDocumentStep(*this, QStringLiteral("read from radio"), std::move(old), state()));
}

CProgramDoc::State CProgramDoc::state() const
{
    return {image_, table_, fileName_, readFromRadio_, savedImage()};
}

void CProgramDoc::restore(State& from, const State& to)
{
    // The Undo and Redo commands close an open cell editor before they run, so no table step
    // is pushed while this one is undone.
    for (int i = 0; i < dpmr::kImageSize; ++i) {
        if (from.image.byte(i) != to.image.byte(i))
            image_.setByte(i, to.image.byte(i));
    }
    if (from.table != to.table)
        table_ = to.table;
    // Only a step that gave the document another file (a read) takes the saved state with
    // it, and only while the document still has the file the step left it: the saved state
    // it leaves behind is kept in the step for the way back, as it stands now (a save since
    // the step moved it). Any other step leaves the saved state alone, so undoing past a
    // save reads as modified.
    const bool otherFile = from.fileName != to.fileName || from.readFromRadio != to.readFromRadio;
    if (otherFile && fileName_ == from.fileName && readFromRadio_ == from.readFromRadio) {
        from.snapshot = savedImage();
        fileName_ = to.fileName;
        readFromRadio_ = to.readFromRadio;
        snapshot_ = to.snapshot;
        snapshotTable_.reset();
    }
    tableChanged();
}

void CProgramDoc::recordStep(const QString& name, const std::function<void()>& change)
{
    commitEditor();
    State before = state();
    change();
    commitEditor();
    State after = state();
    if (before.image == after.image && before.table == after.table)
        return;
    undoStack_.push(new CDocumentStep(*this, name, std::move(before), std::move(after)));
}

bool CProgramDoc::chooseRange(int index)
{
    bool changed = false;
    recordStep(QStringLiteral("Freq Range"), [&] { changed = table_.SelectRange(index, image_); });
    tableChanged();
    return changed;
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
    commitEditor();
    snapshot_ = image_;
    snapshotTable_ = table_;
    undoStack_.setClean();
}

const dpmr::Codeplug& CProgramDoc::savedImage() const
{
    if (snapshotTable_) {
        snapshotTable_->StoreTable(snapshot_);
        snapshotTable_.reset();
    }
    return snapshot_;
}

bool CProgramDoc::isModified() const { return storedCopy() != savedImage(); }
