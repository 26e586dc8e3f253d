// Access keys (Alt+letter) for every labelled control of a window, given where a window is
// built from field tables and its labels carry no '&' of their own.
//
// Within one scope (a dialog, or one page of a tab host together with the controls around
// the pages, such as "Close") each field label, check box, button and group title gets a
// letter no other one of the scope has, case ignored: the first letter of a word where one is
// free, else another letter of its text; the letters are matched so that as many controls as
// possible get one. Letters a text already marks with '&' are kept when they are free. The
// texts stay as they are apart from the '&'.
#pragma once

#include <QString>

class QMenu;
class QWidget;

namespace dpmr::gui {

// The letters in use by controls in `root` outside any page of a tab widget, then each page
// (and, when there is no tab widget, the whole of root) as a scope of its own.
void AssignAccessKeys(QWidget* root);

// The same for the entries of a menu.
void AssignAccessKeys(QMenu* menu);

// The letter a text marks with '&' (lower case), or a null character.
QChar AccessKeyOf(const QString& text);

// Keeps an Alt+letter that is no access key of the window from reaching the focused field as
// a typed letter: a text box would put it over its selected text (or a filter would drop it
// and leave the box empty), a drop-down list would jump to an entry that starts with it. A
// key that a window binds (an access key, a menu's letter) is taken by its shortcut before it
// comes this far. Installed once for the whole application. Not on macOS, where Option and a
// letter type a character of the keyboard layout.
void IgnoreUnboundAltKeys();

}  // namespace dpmr::gui
