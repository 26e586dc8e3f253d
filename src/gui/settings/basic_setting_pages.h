// The pages of the "Basic setting" dialog built here ("Tone and Light", "Menu", "Password")
// and the bodies of the "Scan Info" and "Alarm" dialogs: each a CFieldPage over its field
// table, with the rows laid out in the form's order.
#pragma once

#include <QWidget>

namespace dpmr {
class Codeplug;
}
class CSettingsPage;

CSettingsPage* MakeToneLightPage(dpmr::Codeplug& image, QWidget* parent);
CSettingsPage* MakeMenuPage(dpmr::Codeplug& image, QWidget* parent);
CSettingsPage* MakePasswordPage(dpmr::Codeplug& image, QWidget* parent);
CSettingsPage* MakeScanInfoPage(dpmr::Codeplug& image, QWidget* parent);
// The alarm fields on the left, the "Auto contact" group on the right; the "Work alone" and
// "Upside" fields have no widgets (the window ends below "Cycle").
CSettingsPage* MakeAlarmPage(dpmr::Codeplug& image, QWidget* parent);
