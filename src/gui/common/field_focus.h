// Where a dialog opens when a person comes to it for one field (from a line of a
// comparison): the page, then the widget that shows the field, has the focus.
#pragma once

#include <QString>

class QWidget;

namespace dpmr::gui {

// Called on a dialog once it is shown (a dialog may give its first field the focus as it
// shows). The tab whose caption begins `page` ("Side Key" for "Side Key/P0", "Contact" for
// "Contact slot 3") comes to the front. The widget named `key` on that page (or in the
// dialog, without tabs) takes the focus; without one, the page's first list or table does,
// with row `entry` (from 1) current when it is given, and failing that the page's first
// control. A page or field no widget shows leaves the dialog's own first focus. Returns
// whether the field's own widget has it.
bool FocusField(QWidget& dialog, const QString& page, const QString& key, int entry);

}  // namespace dpmr::gui
