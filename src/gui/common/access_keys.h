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

}  // namespace dpmr::gui
