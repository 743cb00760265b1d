// The about box: a modal window with the maker's logo, texts and a button
// that opens the maker's web site. Created hidden once at start-up (the year
// goes into the notice line then) and shown modally as often as asked.
#pragma once

#include <QDate>
#include <QDialog>
#include <QUrl>

#include <functional>
#include <memory>
#include <type_traits>

namespace plotwerk {

namespace Ui {
class TAboutBox;
}

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    // Hands an address to the default browser; false when nothing could
    // take it (no browser, no handler for the address), which the box then
    // reports.
    using TOpenAddress = std::function<bool(const QUrl&)>;

    explicit TAboutBox(QWidget* parent = nullptr);
    // As if the program had been started on the given day.
    explicit TAboutBox(QDate today, QWidget* parent = nullptr);
    ~TAboutBox() override;

    // Replaces the hand-over to the desktop's browser, so that tests never
    // start one. A hand-over that returns nothing counts as successful.
    void setOpenAddress(TOpenAddress open);
    template <class Open>
    requires std::is_void_v<std::invoke_result_t<Open&, const QUrl&>>
    void setOpenAddress(Open open)
    {
        setOpenAddress(TOpenAddress([open](const QUrl& address) mutable {
            open(address);
            return true;
        }));
    }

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
