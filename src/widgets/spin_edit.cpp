// The numeric field widget: wires the line edit and the
// spin button to the rules in spin_rules.h.
#include "widgets/spin_edit.h"

#include "formula/decimal_separator.h"
#include "widgets/spin_accessible.h"
#include "widgets/spin_button.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

#include <algorithm>

namespace plotwerk {

SpinEdit::SpinEdit(QWidget* parent)
    : QWidget(parent), FEditor(new QLineEdit(this)), FButton(new SpinButton(this))
{
    InstallSpinEditAccessible();
    FEditor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FEditor->setText(WriteSpinValue(0, FLimits, DecimalSeparator()));
    FEditor->installEventFilter(this);
    // Tab order and focus requests name the field; the line edit takes them.
    setFocusProxy(FEditor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(FEditor->sizePolicy());
    FButton->raise();
    connect(FEditor, &QLineEdit::textChanged, this, &SpinEdit::changed);
    connect(FButton, &SpinButton::pressed, this,
            [this] { FEditor->setFocus(Qt::MouseFocusReason); });
    connect(FButton, &SpinButton::stepRequested, this, &SpinEdit::Step);
    PlaceButton();
}

void SpinEdit::SetValueType(SpinValueType type)
{
    const Extended value = Value();
    FLimits.type = type;
    SetValue(value);
}

void SpinEdit::setValueType(int type)
{
    SetValueType(type == static_cast<int>(SpinValueType::Integer) ? SpinValueType::Integer
                                                                  : SpinValueType::Float);
}

Extended SpinEdit::Value() const
{
    return ReadSpinValue(FEditor->text(), FLimits.type, FLimits.minValue, DecimalSeparator());
}

void SpinEdit::SetValue(Extended value)
{
    FEditor->setText(WriteSpinValue(value, FLimits, DecimalSeparator()));
}

QString SpinEdit::Text() const { return FEditor->text(); }

void SpinEdit::SetText(const QString& text) { FEditor->setText(text); }

void SpinEdit::Step(int direction)
{
    if (const auto text =
            SteppedText(FEditor->text(), FLimits, FIncrement, direction, DecimalSeparator()))
        FEditor->setText(*text);
}

QSize SpinEdit::sizeHint() const
{
    QSize hint = FEditor->sizeHint();
    hint.rwidth() += hint.height() - FEditor->textMargins().right();
    return hint;
}

QSize SpinEdit::minimumSizeHint() const
{
    QSize hint = FEditor->minimumSizeHint();
    hint.rwidth() += hint.height() - FEditor->textMargins().right();
    return hint;
}

bool SpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FEditor) {
        if (event->type() == QEvent::KeyPress)
            return HandleKey(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::FocusOut)
            HandleFocusOut(static_cast<QFocusEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}

bool SpinEdit::HandleKey(QKeyEvent* event)
{
    const bool plain =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        if (!FEditor->isReadOnly())
            Step(event->key() == Qt::Key_Up ? 1 : -1);
        return true;
    }
    // Shortcuts such as paste or undo are control keys whatever text the
    // platform attaches to them.
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (shortcut || FEditor->isReadOnly() ||
        SpinKeyAccepted(event->text(), FEditor->text(), FLimits.type, DecimalSeparator()))
        return false;
    QApplication::beep();
    return true;
}

void SpinEdit::HandleFocusOut(QFocusEvent* event)
{
    // Only a move to another control of this window clamps: not the window
    // losing the activation, not a menu or popup opening, not the menu bar
    // taking the keyboard.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason ||
        event->reason() == Qt::MenuBarFocusReason)
        return;
    const QWidget* next = QApplication::focusWidget();
    if (!next || next->window() != window())
        return;
    if (const auto text = ClampedOnLeave(FEditor->text(), FLimits, DecimalSeparator()))
        FEditor->setText(*text);
}

void SpinEdit::resizeEvent(QResizeEvent* event)
{
    PlaceButton();
    QWidget::resizeEvent(event);
}

void SpinEdit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        PlaceButton();
    QWidget::changeEvent(event);
}

void SpinEdit::PlaceButton()
{
    // The square button sits inside the line edit's frame at its right end,
    // and the text keeps clear of it.
    FEditor->setGeometry(rect());
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, FEditor);
    const int side = std::max(0, height() - 2 * frame);
    FButton->setGeometry(width() - frame - side, frame, side, side);
    FEditor->setTextMargins(0, 0, side, 0);
}

} // namespace plotwerk
