// CDpmrBasicPage: the "Basic" tab of the "dPMR" dialog, the radio's dPMR identity and digital
// settings. The fields, their encodings and rules are the core page's (dpmr/dpmr_basic_page.h);
// this lays them out in two columns. "tx pre-carrier time", "Voice store/replay" and
// "Repeat mode" have no widget: they are loaded and stored without being in reach.
#pragma once

#include "dpmr/dpmr_basic_page.h"
#include "gui/settings/field_page.h"

class CDpmrBasicPage : public CFieldPage {
    Q_OBJECT

public:
    // codes: the defaults of "Stun code" and "Active code"; they must outlive the page.
    CDpmrBasicPage(dpmr::Codeplug& image, const dpmr::DpmrCodeSettings& codes, QWidget* parent = nullptr);
};
