// CFittedDialog: a dialog that takes the size its contents need and never more than the
// screen it opens on, and whose labelled controls all have an access key (access_keys.h).
// When the screen is smaller (a laptop at 200 %), it is shown at the screen's size and its
// scroll areas scroll, so that every control stays reachable; it is moved so that its frame
// lies inside the screen's available area.
//
// MakeScrollable wraps a page in a frameless scroll area that asks for the page's whole size
// (QScrollArea's own size hint stops at a few hundred pixels), so a dialog built of such
// areas is exactly as large as its pages when the screen allows it.
//
// MakeCloseButton is the "Close" button of the dialogs that have no OK or Cancel (Alt+C):
// it closes them as their window's close box does, and stores like it. Where Enter must not
// close the dialog it is not the default button.
#pragma once

#include <QDialog>

class QLayout;
class QPushButton;
class QScrollArea;

class CFittedDialog : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool keyed_ = false;
};

namespace dpmr::gui {

// Resizes and moves a top-level window into its screen's available area (frame included).
void FitToScreen(QWidget* window);

QScrollArea* MakeScrollable(QWidget* page, QWidget* parent = nullptr);

QPushButton* MakeCloseButton(QDialog* dialog, bool enterCloses);

// The body of "Channel edit" and "VFO mode": two columns of fields side by side on a page
// named `fieldsName` that scrolls when the screen is small, and under it, on the right, a
// "Close" button that Enter does not press.
void LayOutColumnsWithClose(QDialog* dialog, QLayout* left, QLayout* right, const QString& fieldsName);

}  // namespace dpmr::gui
