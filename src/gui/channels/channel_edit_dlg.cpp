#include "gui/channels/channel_edit_dlg.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include "gui/settings/form_builder.h"
#include "gui/settings/number_field.h"

namespace k = dpmr::fieldkey;

CChannelEditDlg::CChannelEditDlg(dpmr::Codeplug& image, const dpmr::BandLimits& band, int channel, QWidget* parent)
    : CFittedDialog(parent), form_(image, band, channel)
{
    setWindowTitle(tr("Channel edit"));
    setObjectName(QStringLiteral("channelEditDialog"));

    channelNo_ = new CNumberField(dpmr::kChannelNoField, this);
    channelNo_->setObjectName(QStringLiteral("channelNo"));
    channelNo_->setAccessibleName(tr("Channel no."));
    channelNo_->setStepsReported(true);
    // The box itself holds the focus (its line edit is only its proxy): leaving it by Tab,
    // Shift+Tab or a click, and Enter in it, are seen on the box.
    channelNo_->installEventFilter(this);
    connect(channelNo_, &CNumberField::stepped, this, [this](int direction) {
        widgets_->collect(form_.form());
        form_.spin(direction, channelNo_->text().toStdString());
        refresh();
        widgets_->markAllSettled();
    });

    widgets_ = new CFormWidgets(form_.form(), this);
    auto* left = new QFormLayout;
    CFormWidgets::addRow(left, tr("Channel no."), channelNo_);
    widgets_->addRows(left, {k::kRxFreq, k::kTxFreq, k::kRxTone, k::kTxTone, k::kChannelType, k::kTxPower,
                             k::kBandwidth, k::kAlias});
    auto* right = new QFormLayout;
    widgets_->addRows(right, {k::kEncryptKey, k::kContact, k::kGroupRxList, k::kBusy, k::kReverse, k::kScan,
                              k::kTalkAround, k::kPttId});
    dpmr::gui::LayOutColumnsWithClose(this, left, right, QStringLiteral("channelFields"));

    widgets_->widget(k::kRxFreq)->installEventFilter(this);
    connect(widgets_, &CFormWidgets::edited, this, [this] { widgets_->collect(form_.form()); });
    connect(widgets_, &CFormWidgets::left, this, &CChannelEditDlg::leave);
    refresh();
}

CChannelEditDlg::~CChannelEditDlg()
{
    // The fields lose the focus while the base class destroys them: nothing may reach
    // this class's handlers any more.
    widgets_->disconnect(this);
    channelNo_->disconnect(this);
    channelNo_->removeEventFilter(this);
    if (QWidget* rx = widgets_->widget(dpmr::fieldkey::kRxFreq))
        rx->removeEventFilter(this);
}

void CChannelEditDlg::refresh()
{
    channelNo_->setText(QString::fromStdString(form_.channelText()));
    widgets_->show(form_.form());
}

void CChannelEditDlg::leave(const QString& key)
{
    widgets_->collect(form_.form());
    form_.leave(key.toStdString());
    widgets_->markSettled(key);
    refresh();
}

void CChannelEditDlg::leaveChannelNo()
{
    // A typed number other than the shown channel's stores the shown channel and loads the
    // typed one; the same number does nothing.
    widgets_->collect(form_.form());
    const int shown = form_.channel();
    form_.leaveChannelNo(channelNo_->text().toStdString());
    refresh();
    if (form_.channel() != shown)
        widgets_->markAllSettled();
}

void CChannelEditDlg::leaveFocusedField()
{
    QWidget* focus = focusWidget();
    if (focus == channelNo_->editor() || focus == channelNo_) {
        leaveChannelNo();
        return;
    }
    // A field is validated only when it holds an edit: closing right after opening, or
    // after the field was left, rewrites nothing.
    const QString key = widgets_->focusedUnsettledKey();
    if (!key.isEmpty())
        leave(key);
}

void CChannelEditDlg::done(int result)
{
    if (!stored_) {
        stored_ = true;
        // The field being edited is validated as if it were left, so a typed value that
        // is out of range never reaches the image as typed.
        leaveFocusedField();
        widgets_->collect(form_.form());
        form_.close();
    }
    CFittedDialog::done(result);
}

void CChannelEditDlg::closeEvent(QCloseEvent* event)
{
    done(QDialog::Accepted);
    event->accept();
}

void CChannelEditDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: event->accept(); return;
    default: CFittedDialog::keyPressEvent(event);
    }
}

bool CChannelEditDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == channelNo_ && !stored_) {
        if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            leaveChannelNo();
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                leaveChannelNo();
                return true;
            }
        }
    }
    if (watched == widgets_->widget(k::kRxFreq) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            leave(QString::fromLatin1(k::kRxFreq.data(), static_cast<qsizetype>(k::kRxFreq.size())));
            return true;
        }
    }
    return CFittedDialog::eventFilter(watched, event);
}
