// The help window on formulas (formula_help_window.h).
#include "help/formula_help_window.h"

#include "formula/decimal_separator.h"
#include "help/formula_help_text.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace plotwerk {

// Shows the formula help in a modeless dialog with a search line above the text. The constructor
// fills the browser once and connects typing, Enter and the button to FindNext, which moves the
// browser's selection and updates the status label. ShowFormulaHelp looks for an existing window
// among the owner's direct children before making one, so closing and reopening keeps the same
// text and search.
FormulaHelpWindow::FormulaHelpWindow(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Formeln und Funktionen"));
    setModal(false);
    resize(640, 600);

    FindField = new QLineEdit(this);
    FindField->setAccessibleName(QStringLiteral("Im Hilfetext suchen"));
    FindField->setClearButtonEnabled(true);
    auto* findLabel = new QLabel(QStringLiteral("&Suchen:"), this);
    findLabel->setBuddy(FindField);
    auto* findButton = new QPushButton(QStringLiteral("&Weitersuchen"), this);
    // Push buttons in a QDialog are auto-default, so Enter in the find field would also click this
    // one and search twice, skipping a match.
    findButton->setAutoDefault(false);
    FindStatus = new QLabel(this);

    Text = new QTextBrowser(this);
    Text->setReadOnly(true);
    Text->setOpenLinks(false);
    Text->setAccessibleName(QStringLiteral("Formeln und Funktionen"));
    Text->setAccessibleDescription(
        QStringLiteral("Schreibweise, Rechenzeichen, Funktionen und Beispiele für Formeln"));
    // Keyboard and screen-reader users move through the text with a cursor.
    Text->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    Text->setHtml(FormulaHelpHtml(DecimalSeparator()));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close =
        buttons->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    // Without this, Enter in the find field could trigger this button and close the window.
    close->setAutoDefault(false);
    // close() only hides the window, as Qt::WA_DeleteOnClose is not set here; ShowFormulaHelp can
    // therefore find it again.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(findLabel);
    findRow->addWidget(FindField, 1);
    findRow->addWidget(findButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(findRow);
    layout->addWidget(FindStatus);
    layout->addWidget(Text, 1);
    layout->addWidget(buttons);

    // Typing searches from the top; Enter and the button find the next.
    connect(FindField, &QLineEdit::textEdited, this, [this] { FindNext(true); });
    connect(FindField, &QLineEdit::returnPressed, this, [this] { FindNext(); });
    connect(findButton, &QPushButton::clicked, this, [this] { FindNext(); });
    Text->setFocus();
}

bool FormulaHelpWindow::FindNext(bool fromTop)
{
    const QString wanted = FindField->text();
    // find() continues after the current selection. When "si" is selected and the user types "n",
    // searching on from there would skip the "sin" just reached, so typing starts again at the
    // top.
    if (fromTop)
        Text->moveCursor(QTextCursor::Start);
    // An empty field counts as found, which clears the status instead of reporting a miss.
    bool found = wanted.isEmpty() || Text->find(wanted);
    if (!found) {
        // Once more from the top.
        Text->moveCursor(QTextCursor::Start);
        found = Text->find(wanted);
    }
    FindStatus->setText(found ? QString() : QStringLiteral("„%1“ nicht gefunden").arg(wanted));
    return found;
}

FormulaHelpWindow* ShowFormulaHelp(QWidget* owner)
{
    // owner must not be null: it is searched here and becomes the parent that owns the new window.
    auto* window = owner->findChild<FormulaHelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new FormulaHelpWindow(owner);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace plotwerk
