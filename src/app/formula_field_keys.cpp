// Alt combinations kept out of the formula fields.
#include "app/formula_field_keys.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace plotwerk {

namespace {

class AltKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // True swallows the press before the field sees it; the type test must come first, since
        // only then is the cast valid.
        return event->type() == QEvent::KeyPress && TypesWithAlt(*static_cast<QKeyEvent*>(event));
    }
};

} // namespace

bool TypesWithAlt(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers mods = key.modifiers();
    if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    // Alt+Left has no text, and at(0) needs one; Alt+Backspace gives a control character, so both
    // still reach the field.
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// The field is the filter's parent and deletes it.
void KeepAltKeysOut(QLineEdit& field) { field.installEventFilter(new AltKeyFilter(&field)); }

} // namespace plotwerk
