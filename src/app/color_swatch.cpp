// The colour swatch widget, and how screen readers see it: a button named
// by its hint that can be pressed.
#include "app/color_swatch.h"

#include "app/color_names.h"
#include "settings/qt_colors.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimer>

namespace plotwerk {

namespace {

// Paints one colour as a rectangle, turns clicks and keys into signals, and presents the widget to
// screen readers as a button. The first swatch built registers the factory that supplies the
// accessible object. Its press action and the keys end in activated, a mouse click in mouseDown.
// SetBrushColor keeps the fill and the spoken description in step.
class SwatchAccessible : public QAccessibleWidget {
public:
    explicit SwatchAccessible(ColorSwatch* swatch) : QAccessibleWidget(swatch, QAccessible::Button)
    { }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << pressAction();
    }

    void doAction(const QString& name) override
    {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // The colour dialog is modal; the screen reader's call returns
        // first, as it does for the toolkit's own buttons.
        auto* swatch = static_cast<ColorSwatch*>(widget());
        // With the swatch as context, the call is dropped if the swatch is destroyed first.
        QTimer::singleShot(0, swatch, [swatch] { emit swatch->activated(); });
    }
};

QAccessibleInterface* SwatchInterface(const QString& className, QObject* object)
{
    // Null lets the toolkit look further, so other widgets keep their own interfaces.
    if (className == QLatin1String(ColorSwatch::staticMetaObject.className()) && object)
        return new SwatchAccessible(static_cast<ColorSwatch*>(object));
    return nullptr;
}

} // namespace

ColorSwatch::ColorSwatch(QWidget* parent) : QWidget(parent)
{
    // A static is initialised once, so many swatches install one factory.
    static const bool installed = (QAccessible::installFactory(SwatchInterface), true);
    Q_UNUSED(installed);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleDescription(ColorName(FBrushColor));
}

void ColorSwatch::SetBrushColor(TColor color)
{
    FBrushColor = color;
    setAccessibleDescription(ColorName(color));
    update();
}

void ColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(FBrushColor));
    painter.setPen(Qt::black);
    // The outline reaches one pixel past the width and height given: a 20 by 20 swatch needs 19 by
    // 19.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        focus.backgroundColor = ToQColor(FBrushColor);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void ColorSwatch::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit mouseDown();
}

void ColorSwatch::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        // A held key activates once; its repeats are accepted but do nothing.
        if (!event->isAutoRepeat())
            emit activated();
        return;
    default: QWidget::keyPressEvent(event);
    }
}

} // namespace plotwerk
