// The about box: a modal window with the maker's logo, texts and a button
// that opens the maker's web site. Created hidden once at start-up (the year
// goes into the notice line then) and shown modally as often as asked.
#pragma once

#include <QDate>
#include <QDialog>
#include <QUrl>

#include <functional>
#include <memory>

namespace plotwerk {

namespace Ui {
class TAboutBox;
}

class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    // Hands an address to the default browser. The result is not examined:
    // the box reports nothing if the address cannot be opened.
    using TOpenAddress = std::function<void(const QUrl&)>;

    explicit TAboutBox(QWidget* parent = nullptr);
    // As if the program had been started on the given day.
    explicit TAboutBox(QDate today, QWidget* parent = nullptr);
    ~TAboutBox() override;

    // Replaces the hand-over to the desktop's browser, so that tests never
    // start one.
    void setOpenAddress(TOpenAddress open);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void ThemedBtn1Click();

private:
    void FormCreate(QDate today);

    std::unique_ptr<Ui::TAboutBox> FUi;
    TOpenAddress FOpenAddress;
};

} // namespace plotwerk
