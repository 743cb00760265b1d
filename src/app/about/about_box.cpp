// The about box's behaviour: the year in the notice line, the link button,
// the keys and the placement on the screen. The layout lives in the form.
#include "app/about/about_box.h"

#include "app/about/open_failure.h"
#include "app/about/web_address.h"
#include "app/about/year_notice.h"
#include "ui_about_box.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QScreen>

namespace plotwerk {

TAboutBox::TAboutBox(QWidget* parent) : TAboutBox(QDate::currentDate(), parent) { }

TAboutBox::TAboutBox(QDate today, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      FUi(std::make_unique<Ui::TAboutBox>()),
      FOpenAddress([](const QUrl& address) { return QDesktopServices::openUrl(address); })
{
    FUi->setupUi(this);
    FormCreate(today);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::setOpenAddress(TOpenAddress open) { FOpenAddress = std::move(open); }

void TAboutBox::FormCreate(QDate today)
{
    // The form cannot say pixel heights; the texts are laid out for 11 pixels.
    QFont boxFont = font();
    boxFont.setPixelSize(11);
    setFont(boxFont);

    FUi->Copyright->setText(PutYearIntoNotice(FUi->Copyright->text(), today));
    const QString address = MakerWebAddress();
    FUi->ThemedBtn1->setText(address);
    FUi->Label3->setText(FUi->Label3->text().arg(address));
    // These labels take the size of their text, as the form draws them.
    for (QLabel* label : {FUi->ProductName, FUi->Copyright, FUi->Label1, FUi->Label2})
        label->adjustSize();

    connect(FUi->ThemedBtn1, &QPushButton::clicked, this, &TAboutBox::ThemedBtn1Click);
    connect(FUi->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    // The first showing starts on the link button, the first in the tab
    // order; without this the dialog would start on its default button.
    // Later showings keep whatever had the focus when the box was closed.
    FUi->ThemedBtn1->setFocus(Qt::OtherFocusReason);
}

void TAboutBox::ThemedBtn1Click()
{
    const QString address = MakerWebAddress();
    if (FOpenAddress && !FOpenAddress(QUrl(address)))
        ShowOpenFailure(this, address);
}

void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    // There is no Cancel button, so Escape must not close the box.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred on the screen, not over the main window.
    if (!event->spontaneous()) {
        const QScreen* where = parentWidget() != nullptr ? parentWidget()->screen() : screen();
        if (where != nullptr) {
            QRect frame = frameGeometry();
            frame.moveCenter(where->availableGeometry().center());
            move(frame.topLeft());
        }
    }
}

} // namespace plotwerk
