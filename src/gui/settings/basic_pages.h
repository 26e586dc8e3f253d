// The pages of the "Basic setting" dialog built here: "Basic", "One key" and "Side Key". Each
// factory builds its page over the image (the page loads at once); the host adds them.
#pragma once

class CSettingsPage;
class QWidget;

namespace dpmr {
class Codeplug;
}

CSettingsPage* MakeBasicPage(dpmr::Codeplug& image, QWidget* parent);
CSettingsPage* MakeOneKeyPage(dpmr::Codeplug& image, QWidget* parent);
CSettingsPage* MakeSideKeyPage(dpmr::Codeplug& image, QWidget* parent);
