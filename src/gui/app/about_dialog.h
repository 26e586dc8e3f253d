// The About box: the program icon, "Version 1.5.6" and "OK".
#pragma once

#include <QDialog>

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

// The program icon at the sizes the window system asks for.
class QIcon;
QIcon ProgramIcon();
