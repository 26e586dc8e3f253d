// CCompareWindow: a window beside the main window (not modal) listing what differs between
// two codeplugs, named as `dpmr-cps-cli diff OTHER THIS` names it: one line per field
// (`channel 5 "Rx freq (MHz)": 446.00625 -> 446.01250`, the other side's value first),
// grouped under the dialog that shows it with a count per group, the bytes no field owns
// last.
//
// Keyboard: the list has the focus, its first line current. A character typed there goes
// on into "Filter", which keeps the lines that contain its text (case ignored); Down in
// "Filter" goes back to the list. Enter or a double-click on a line hands it to the opener
// (the main window opens the dialog that shows the field); on a group it folds or unfolds
// it. Ctrl+C, "Copy" and the context menu copy the selected lines (a selected group: its
// lines shown), one per line. Esc clears the filter, then closes the window.
//
// On the screen: inside the available area, below the main window's menu bar.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace dpmr {
class Codeplug;
struct DifferenceLine;
}  // namespace dpmr

class QTreeWidgetItem;

class CCompareWindow : public QWidget {
    Q_OBJECT
public:
    explicit CCompareWindow(QWidget* parent = nullptr);
    ~CCompareWindow() override;

    // The window's title and the names of the two sides: otherName ("other.dat", "the
    // radio") holds the values before the arrow, thisName ("this codeplug") those after it.
    void setSides(const QString& title, const QString& otherName, const QString& thisName);
    // Compares and lists the differences; the filter stays, and so does the current line
    // where it is still listed.
    void compare(const dpmr::Codeplug& other, const dpmr::Codeplug& current);

    // What Enter or a double-click on a line does: owner is the group's dialog ("Channel
    // edit", "Alarm", "Freq Range"). Without an opener the lines are only read and copied.
    using Opener = std::function<void(const std::string& owner, const dpmr::DifferenceLine& line)>;
    void setOpener(Opener opener);

    // The text Ctrl+C puts on the clipboard: the selected lines.
    QString selectedText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill();
    void applyFilter();
    void activate(QTreeWidgetItem* item);
    void copySelected();
    void copyAll();

    struct Private;
    std::unique_ptr<Private> d;
};
