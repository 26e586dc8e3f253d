/*
 * Builds the VFO dialog's two columns of fields and routes their edits into the core VfoForm. Each
 * edit is collected into the form. A change of offset direction goes to chooseDirection and
 * redraws every field. Leaving a field lets the form settle it, marks it settled and redraws.
 * Every way of closing ends in done, which stores the record only once, guarded by stored_.
 */
#include "gui/channels/vfo_dlg.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include "gui/settings/form_builder.h"

namespace k = dpmr::fieldkey;

namespace {

// Keys are string_views, which need not end in a null, so the size is passed explicitly. The
// result is compared with the key text the widget signals carry.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

CVfoDlg::CVfoDlg(dpmr::Codeplug& image, const dpmr::BandLimits& band, QWidget* parent)
    : CFittedDialog(parent), form_(image, band)
{
    setWindowTitle(tr("VFO mode"));
    setObjectName(QStringLiteral("vfoDialog"));

    widgets_ = new CFormWidgets(form_.form(), this);
    auto* left = new QFormLayout;
    widgets_->addRows(left, {k::kRxFreq, k::kTxFreq, k::kRxTone, k::kTxTone, k::kChannelType, k::kTxPower,
                             k::kBandwidth, k::kVfoScan, k::kStep});
    auto* right = new QFormLayout;
    widgets_->addRows(right, {k::kOffsetDirection, k::kOffsetFreq, k::kOnlyRx, k::kEncryptKey, k::kContact,
                              k::kGroupRxList, k::kBusy, k::kReverse, k::kScan, k::kTalkAround, k::kPttId});
    dpmr::gui::LayOutColumnsWithClose(this, left, right, QStringLiteral("vfoFields"));

    // Tx can be neither typed in nor tabbed to; it changes only when refresh shows the form's
    // values.
    auto* tx = widgets_->widgetAs<QLineEdit>(k::kTxFreq);
    tx->setReadOnly(true);
    tx->setFocusPolicy(Qt::NoFocus);

    connect(widgets_, &CFormWidgets::edited, this, &CVfoDlg::edited);
    connect(widgets_, &CFormWidgets::left, this, &CVfoDlg::leave);
    refresh();
}

CVfoDlg::~CVfoDlg()
{
    // The fields lose the focus while the base class destroys them.
    widgets_->disconnect(this);
}

void CVfoDlg::refresh() { widgets_->show(form_.form()); }

void CVfoDlg::edited(const QString& key)
{
    // The form takes the combo box's index, and all fields are redrawn because Tx follows the
    // direction.
    if (key == Q(k::kOffsetDirection)) {
        form_.chooseDirection(widgets_->widgetAs<QComboBox>(k::kOffsetDirection)->currentIndex());
        refresh();
        return;
    }
    widgets_->collect(form_.form());
}

void CVfoDlg::leave(const QString& key)
{
    // Collected first so that the form judges the text as typed; refresh then shows what the form
    // made of it.
    widgets_->collect(form_.form());
    form_.leave(key.toStdString());
    widgets_->markSettled(key);
    refresh();
}

void CVfoDlg::done(int result)
{
    // A second done (for example closeEvent after done has already run) must not store the record
    // again.
    if (!stored_) {
        stored_ = true;
        // The field being edited is validated as if it were left, but only when it holds
        // an edit: closing right after opening recomputes nothing.
        const QString key = widgets_->focusedUnsettledKey();
        if (!key.isEmpty())
            leave(key);
        widgets_->collect(form_.form());
        form_.close();
    }
    CFittedDialog::done(result);
}

void CVfoDlg::closeEvent(QCloseEvent* event)
{
    // The window's own close button stores and closes as Close does.
    done(QDialog::Accepted);
    event->accept();
}

void CVfoDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    // Enter is swallowed before the base class can press a default button with it.
    case Qt::Key_Enter: event->accept(); return;
    default: CFittedDialog::keyPressEvent(event);
    }
}
