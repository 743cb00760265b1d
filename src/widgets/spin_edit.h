// The numeric field of the main window: a right-aligned line edit with a
// diagonally split spin button at its right end. The text is the only
// storage; Value() reads it afresh each time. Usable as a promoted widget in
// forms, with the properties valueType (int: 0 float, 1 integer), minValue,
// maxValue, increment and value.
#pragma once

#include "widgets/spin_rules.h"

#include <QWidget>

class QLineEdit;

namespace plotwerk {

class SpinButton;

class SpinEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int valueType READ ValueTypeIndex WRITE setValueType)
    Q_PROPERTY(double minValue READ MinValueProperty WRITE setMinValue)
    Q_PROPERTY(double maxValue READ MaxValueProperty WRITE setMaxValue)
    Q_PROPERTY(double increment READ IncrementProperty WRITE setIncrement)
    Q_PROPERTY(double value READ ValueProperty WRITE setValue USER true)

public:
    explicit SpinEdit(QWidget* parent = nullptr);

    SpinValueType ValueType() const { return FLimits.type; }
    // Rewrites the current value in the new kind's form.
    void SetValueType(SpinValueType type);

    // The bounds only take effect at the next write or leaving of the field.
    Extended MinValue() const { return FLimits.minValue; }
    void SetMinValue(Extended value) { FLimits.minValue = value; }
    Extended MaxValue() const { return FLimits.maxValue; }
    void SetMaxValue(Extended value) { FLimits.maxValue = value; }
    Extended Increment() const { return FIncrement; }
    void SetIncrement(Extended value) { FIncrement = value; }

    Extended Value() const;
    void SetValue(Extended value);

    QString Text() const;
    void SetText(const QString& text);

    QLineEdit* Editor() const { return FEditor; }
    SpinButton* Button() const { return FButton; }

    // One step up (+1) or down (-1), as the spin button and arrow keys do.
    void Step(int direction);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The property setters under the names generated form code calls.
    void setValueType(int type);
    void setMinValue(double value) { SetMinValue(value); }
    void setMaxValue(double value) { SetMaxValue(value); }
    void setIncrement(double value) { SetIncrement(value); }
    void setValue(double value) { SetValue(value); }

signals:
    // Once for every change of the text, whatever made it.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int ValueTypeIndex() const { return static_cast<int>(FLimits.type); }
    double MinValueProperty() const { return static_cast<double>(MinValue()); }
    double MaxValueProperty() const { return static_cast<double>(MaxValue()); }
    double IncrementProperty() const { return static_cast<double>(Increment()); }
    double ValueProperty() const { return static_cast<double>(Value()); }

    bool HandleKey(QKeyEvent* event);
    void HandleFocusOut(QFocusEvent* event);
    void PlaceButton();

    SpinLimits FLimits;
    Extended FIncrement = 1;
    QLineEdit* FEditor;
    SpinButton* FButton;
};

} // namespace plotwerk
