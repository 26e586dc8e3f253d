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

#include <functional>

class QLayout;
class QScreen;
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

// Resizes a top-level window to its size hint, within its screen's available area, and moves
// it inside that area (frame included).
void FitToScreen(QWidget* window);

// Shrinks a top-level window where it is larger than `area` and moves it inside it, frame
// included, as near to where it was placed as possible.
void KeepInside(QWidget* window, const QRect& area);

// Keeps a top-level window inside `room` (by default its screen's available area) when it is
// shown, and again when the window system first reports the frame around it: a window manager
// adds the title bar only once the window is mapped, and a window sized to the whole area
// would then run off the screen.
void KeepOnScreen(QWidget* window, std::function<QRect(const QWidget*)> room = {});

// The screen a window stands on (where the middle of its frame is), else the one it was
// made for.
QScreen* ScreenOf(const QWidget* window);

// The room for a window that is not modal beside the program's main window: the main window's
// screen's available area below its menu bar, so that the menu bar stays in view (the
// whole area when that leaves less than the window's least size).
QRect RoomBesideMainWindow(const QWidget* window);

QScrollArea* MakeScrollable(QWidget* page, QWidget* parent = nullptr);

QPushButton* MakeCloseButton(QDialog* dialog, bool enterCloses);

// The body of "Channel edit" and "VFO mode": two columns of fields side by side on a page
// named `fieldsName` that scrolls when the screen is small, and under it, on the right, a
// "Close" button that Enter does not press.
void LayOutColumnsWithClose(QDialog* dialog, QLayout* left, QLayout* right, const QString& fieldsName);

}  // namespace dpmr::gui
