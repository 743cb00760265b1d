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
    : QWidget(parent), editor_(new QLineEdit(this)), button_(new SpinButton(this))
{
    InstallSpinEditAccessible();
    editor_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    editor_->setText(WriteSpinValue(0, limits_, DecimalSeparator()));
    editor_->installEventFilter(this);
    // Tab order and focus requests name the field; the line edit takes them.
    setFocusProxy(editor_);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(editor_->sizePolicy());
    button_->raise();
    connect(editor_, &QLineEdit::textChanged, this, &SpinEdit::changed);
    connect(button_, &SpinButton::pressed, this,
            [this] { editor_->setFocus(Qt::MouseFocusReason); });
    connect(button_, &SpinButton::stepRequested, this, &SpinEdit::Step);
    PlaceButton();
}

void SpinEdit::SetValueType(SpinValueType type)
{
    const Extended value = Value();
    limits_.type = type;
    SetValue(value);
}

void SpinEdit::setValueType(int type)
{
    SetValueType(type == static_cast<int>(SpinValueType::Integer) ? SpinValueType::Integer
                                                                    : SpinValueType::Float);
}

Extended SpinEdit::Value() const
{
    return ReadSpinValue(editor_->text(), limits_.type, limits_.minValue, DecimalSeparator());
}

void SpinEdit::SetValue(Extended value)
{
    editor_->setText(WriteSpinValue(value, limits_, DecimalSeparator()));
}

QString SpinEdit::Text() const
{
    return editor_->text();
}

void SpinEdit::SetText(const QString& text)
{
    editor_->setText(text);
}

void SpinEdit::Step(int direction)
{
    if (const auto text = SteppedText(editor_->text(), limits_, increment_, direction,
                                      DecimalSeparator()))
        editor_->setText(*text);
}

QSize SpinEdit::sizeHint() const
{
    QSize hint = editor_->sizeHint();
    hint.rwidth() += hint.height() - editor_->textMargins().right();
    return hint;
}

QSize SpinEdit::minimumSizeHint() const
{
    QSize hint = editor_->minimumSizeHint();
    hint.rwidth() += hint.height() - editor_->textMargins().right();
    return hint;
}

bool SpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor_) {
        if (event->type() == QEvent::KeyPress)
            return HandleKey(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::FocusOut)
            HandleFocusOut(static_cast<QFocusEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}

bool SpinEdit::HandleKey(QKeyEvent* event)
{
    const bool plain = !(event->modifiers()
                         & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        if (!editor_->isReadOnly())
            Step(event->key() == Qt::Key_Up ? 1 : -1);
        return true;
    }
    // Shortcuts such as paste or undo are control keys whatever text the
    // platform attaches to them.
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (shortcut || editor_->isReadOnly()
        || SpinKeyAccepted(event->text(), editor_->text(), limits_.type, DecimalSeparator()))
        return false;
    QApplication::beep();
    return true;
}

void SpinEdit::HandleFocusOut(QFocusEvent* event)
{
    // Only a move to another control of this window clamps: not the window
    // losing the activation, not a menu or popup opening, not the menu bar
    // taking the keyboard.
    if (event->reason() == Qt::ActiveWindowFocusReason
        || event->reason() == Qt::PopupFocusReason || event->reason() == Qt::MenuBarFocusReason)
        return;
    const QWidget* next = QApplication::focusWidget();
    if (!next || next->window() != window())
        return;
    if (const auto text = ClampedOnLeave(editor_->text(), limits_, DecimalSeparator()))
        editor_->setText(*text);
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
    editor_->setGeometry(rect());
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, editor_);
    const int side = std::max(0, height() - 2 * frame);
    button_->setGeometry(width() - frame - side, frame, side, side);
    editor_->setTextMargins(0, 0, side, 0);
}

} // namespace plotwerk
