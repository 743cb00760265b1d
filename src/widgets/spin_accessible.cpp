// The numeric field's accessible interface for screen readers.
#include "widgets/spin_accessible.h"

#include "widgets/spin_edit.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace plotwerk {

namespace {

// Holds no values of its own: each query reads the field and each write goes to it, so the two
// cannot drift apart.
class SpinEditAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SpinEditAccessible(SpinEdit* field)
        : QAccessibleWidget(field, QAccessible::SpinBox) { }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast picks the value interface's base subobject; a bare this would lose its type in
        // the void pointer and point at the wrong base.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        // The value is told as the field's own text; names and the rest come from the base class.
        if (t == QAccessible::Value)
            return Field()->Text();
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return double(Field()->Value()); }
    // A variant that does not convert to a number arrives as 0.
    void setCurrentValue(const QVariant& value) override { Field()->SetValue(value.toDouble()); }
    // A field without a range has no bounds to tell.
    QVariant minimumValue() const override
    {
        return HasRange() ? QVariant(double(Field()->MinValue())) : QVariant();
    }
    QVariant maximumValue() const override
    {
        return HasRange() ? QVariant(double(Field()->MaxValue())) : QVariant();
    }
    QVariant minimumStepSize() const override { return double(Field()->Increment()); }

private:
    // The unchecked cast relies on SpinEditInterface creating this object for a SpinEdit only.
    SpinEdit* Field() const { return static_cast<SpinEdit*>(widget()); }
    // Equal bounds stand for no range.
    bool HasRange() const { return Field()->MinValue() != Field()->MaxValue(); }
};

// Returning null lets Qt go on to other factories.
QAccessibleInterface* SpinEditInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String(SpinEdit::staticMetaObject.className()) && object)
        return new SpinEditAccessible(static_cast<SpinEdit*>(object));
    return nullptr;
}

} // namespace

void InstallSpinEditAccessible()
{
    // A local static is initialised once, so further calls install nothing. The comma supplies a
    // value because installFactory returns none.
    static const bool installed = (QAccessible::installFactory(SpinEditInterface), true);
    Q_UNUSED(installed);
}

} // namespace plotwerk
