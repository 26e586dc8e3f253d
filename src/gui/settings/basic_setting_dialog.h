// CBasicSettingDialog: the "Basic setting" tab host. Its page table lists the pages in tab
// order; a page whose tab is removed (the power-on password) is created, loaded and stored
// like the others but never shown.
#pragma once

#include <span>

#include "gui/settings/tab_host.h"

namespace dpmr {
class Codeplug;
}

struct BasicSettingPageRow {
    const char* caption;
    CSettingsPage* (*make)(dpmr::Codeplug& image, QWidget* parent);
    bool tabRemoved;
};

// The page table, in tab order.
std::span<const BasicSettingPageRow> BasicSettingPages();

class CBasicSettingDialog : public CTabHost {
    Q_OBJECT

public:
    CBasicSettingDialog(dpmr::Codeplug& image, QWidget* parent = nullptr);
};
