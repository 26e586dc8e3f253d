// CProgramDoc: the one open codeplug. Its image, the channel table's working copy of part of
// that image, its file name (empty, or the model name, for a new codeplug) and a snapshot of
// the image as it was last created, opened, saved or read, to tell whether closing it would
// lose changes.
//
// Everything done to the image around a command belongs here: the table store before Save,
// Write and the dialogs that list or change channel data, the table load after New, Open, a
// read and the channel edit dialog, and the contact and group list checks after a load.
// The view renders the table and hands its edits back; the document reaches the view only
// through the hooks it is given (to close the open in-place editor into the table, and to
// repaint after a load).
//
// The snapshot is compared as the image stands after a table store into a copy: the table's
// pending edits count as changes, and the derived tables a store recomputes do not.
//
// Every change a person makes is a step on the document's undo stack: each table edit (cells,
// clipboard, row operations, imports) as the table's own command, and every other command
// that changes the image (a dialog closed with changed bytes, a band change, a read from the
// radio) as one step holding the image and the table as they stood before and after it
// (recordStep). Undoing a step puts back only the bytes it changed, so it stays exact
// whatever a later table store wrote elsewhere. A command that changed nothing pushes no
// step. New and Open empty the stack: its steps belong to another codeplug. Whether the
// document is modified is read from its contents, so undoing back to the saved state reads
// as unmodified.
#pragma once

#include <QString>
#include <QUndoStack>

#include <functional>
#include <optional>

#include "channels/channel_table.h"
#include "codeplug/band_limits.h"
#include "codeplug/codeplug.h"
#include "codeplug/dat_file.h"
#include "codeplug/result.h"
#include "dpmr/dpmr_basic_page.h"

class CProgramDoc {
public:
    CProgramDoc() = default;
    CProgramDoc(const CProgramDoc&) = delete;
    CProgramDoc& operator=(const CProgramDoc&) = delete;

    dpmr::Codeplug& image() { return image_; }
    const dpmr::Codeplug& image() const { return image_; }
    dpmr::ChannelTable& table() { return table_; }
    const dpmr::ChannelTable& table() const { return table_; }
    dpmr::BandLimits band() const { return table_.band(); }
    QUndoStack& undoStack() { return undoStack_; }

    QString fileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }
    // A new codeplug, or one read from the radio into a new document: no file behind it.
    bool isUntitled() const;
    // The name a person knows the document by: the file's name, "Read from the radio" after a
    // read until it is saved, or "Untitled".
    QString displayName() const;

    struct ViewHooks {
        std::function<void()> commitEditor;   // the open in-place editor into the table
        std::function<void()> tableLoaded;    // repaint from the table
        std::function<int()> currentChannel;  // 1..199, the table's current row
    };
    void setViewHooks(ViewHooks hooks) { hooks_ = std::move(hooks); }
    // The channel of the table's current row (1 without a view).
    int currentChannel() const;

    // Image -> table: band limits, "Freq Range" selection, cells; the view repaints.
    void LoadTable();
    // LoadTable, then the contact name, contact reference and group list checks (after New,
    // Open and a successful read).
    void ReloadFromImage();
    // The open editor is closed into the table, then table -> image.
    void StoreTable();

    // The defaults of a new codeplug with the band in force; the file name becomes the model
    // name; the table is reloaded and the result is the clean state.
    void OnNewDocument(const QString& modelName);
    // The same, for a new codeplug made elsewhere (a stock channel set): the image becomes
    // the document's.
    void OnNewDocument(const QString& modelName, const dpmr::Codeplug& image);
    // Reads the file into the image; on success the file name becomes its full path, the
    // table is reloaded and the result is the clean state. A refused file changes nothing.
    dpmr::OpenResult OnOpenDocument(const QString& path);
    // Stores the channel table into the image, then writes the file. On success the file
    // name becomes the path and the result is the clean state.
    dpmr::Status OnSaveDocument(const QString& path);
    // The image now holds what the radio sent (`before` is the image it replaced, the table
    // not yet reloaded): reload and check it, as one step "read from radio". The document
    // becomes untitled, "Read from the radio": it has no file until it is saved, so Save
    // asks for a name and never overwrites the file that was open. As a new codeplug, it
    // takes the model name as its file name, which Save proposes.
    void OnReadFromRadio(const dpmr::Codeplug& before, const QString& modelName);

    // Runs `change` (a dialog, a band change) as one undoable step named `name`: the image and
    // the table before and after it. Nothing is pushed when neither changed.
    void recordStep(const QString& name, const std::function<void()>& change);
    // The person chose another "Freq Range" entry: the band change as one step. Returns
    // whether the band changed.
    bool chooseRange(int index);

    // The codes the dPMR page falls back to for a reserved stun or active code (from
    // Program.ini; the built-in codes until the program sets them).
    const dpmr::DpmrCodeSettings& dpmrCodes() const { return dpmrCodes_; }
    void setDpmrCodes(dpmr::DpmrCodeSettings codes) { dpmrCodes_ = std::move(codes); }
    // The key that new encryption keys get (from Program.ini; empty: the page's built-in one).
    const QString& defaultKey() const { return defaultKey_; }
    void setDefaultKey(QString key) { defaultKey_ = std::move(key); }

    // The image as it was last created, opened, saved or read (the table stored into it).
    const dpmr::Codeplug& savedImage() const;
    // The state to compare against from now on.
    void markClean();
    bool isModified() const;

private:
    friend class CDocumentStep;
    // Everything a step takes back: the contents and what they are compared against.
    struct State {
        dpmr::Codeplug image;
        dpmr::ChannelTable table;
        QString fileName;
        bool readFromRadio = false;
        dpmr::Codeplug snapshot;
    };
    State state() const;
    // Puts `to` back where the document holds `from`: the image bytes that differ between
    // the two, the table when it differs, and, for a step between two files (a read), the
    // file name and saved state when the document still has the file `from` had (the saved
    // state it leaves goes into `from`). The view repaints.
    void restore(State& from, const State& to);
    dpmr::Codeplug storedCopy() const;
    void commitEditor() const;
    void tableChanged() const;

    dpmr::Codeplug image_;
    dpmr::ChannelTable table_;
    // The saved image. While `snapshotTable_` holds a table, snapshot_ is the image as it was
    // and the table still has to be stored into it: that is done when first asked, so a file
    // opens without working out what a save would write.
    mutable dpmr::Codeplug snapshot_;
    mutable std::optional<dpmr::ChannelTable> snapshotTable_;
    QUndoStack undoStack_;
    QString fileName_;
    bool readFromRadio_ = false;
    ViewHooks hooks_;
    dpmr::DpmrCodeSettings dpmrCodes_;
    QString defaultKey_;
};
