// A person who opens a settings page, goes over every field putting back the value it
// shows (every row edited, none changed) and closes it: the page's store rules applied to
// every value, fallbacks and normalised numbers included. A close without an edit writes
// nothing, so this is how a test reaches what a store writes for each value shown.
#pragma once

#include "codeplug/codeplug.h"
#include "settings/page.h"

namespace formedits {

inline void OpenEditEveryFieldAndClose(const dpmr::settings::PageDef& def, dpmr::Codeplug& image)
{
    dpmr::settings::Page page(def, image);
    page.form().touchAll();
    page.store();
}

}  // namespace formedits
