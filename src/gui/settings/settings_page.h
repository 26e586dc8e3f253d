// CSettingsPage: one page of a tab host or the body of a stand-alone settings dialog. A page
// holds no settings of its own: load copies its image bytes into its controls, store writes
// the controls back. The host decides when (store when a tab is left and when the host closes,
// load when a tab is entered).
#pragma once

#include <QWidget>

class CSettingsPage : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual void load() = 0;
    virtual void store() = 0;
};
