#include "about_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dpmr_version.h"

QIcon ProgramIcon()
{
    // The icon is compiled into this static library; its resources must be registered
    // before first use. It is a 48-pixel, 8-bit form of packaging/dpmr-cps.svg: the window
    // and the About box show it no larger, and it is read as the window first opens.
    Q_INIT_RESOURCE(app);
    static const QIcon icon(QStringLiteral(":/dpmr-cps/icon.png"));
    return icon;
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QStringLiteral("About"));
    setAccessibleName(QStringLiteral("About"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("aboutIcon"));
    icon->setAccessibleName(QStringLiteral("Program icon"));
    icon->setPixmap(ProgramIcon().pixmap(48, 48));

    auto* version = new QLabel(QStringLiteral("Version " DPMR_VERSION), this);
    version->setObjectName(QStringLiteral("versionLabel"));
    version->setAccessibleName(version->text());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName(QStringLiteral("aboutButtons"));
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setAccessibleName(QStringLiteral("OK"));
    ok->setDefault(true);
    buttons->setCenterButtons(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addSpacing(16);
    row->addWidget(version, 1, Qt::AlignVCenter);
    row->addSpacing(32);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(16, 16, 16, 12);
    top->addLayout(row);
    top->addSpacing(8);
    top->addWidget(buttons);
    top->setSizeConstraint(QLayout::SetFixedSize);
}
