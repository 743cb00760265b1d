// The label text of a field handed on to the editor that takes its focus.
#include "app/accessible_names.h"

#include <QLabel>

namespace plotwerk {

void NameFocusProxiesAfterLabels(QWidget* container)
{
    for (QLabel* label : container->findChildren<QLabel*>()) {
        QWidget* field = label->buddy();
        if (!field)
            continue;
        QString name = label->text();
        name.remove(QLatin1Char('&'));
        for (QWidget* proxy = field->focusProxy(); proxy; proxy = proxy->focusProxy())
            if (proxy->accessibleName().isEmpty())
                proxy->setAccessibleName(name);
    }
}

void NameFormulaFields(std::initializer_list<QWidget*> fields)
{
    int number = 0;
    for (QWidget* field : fields)
        field->setAccessibleName(QStringLiteral("y= (Funktion %1)").arg(++number));
}

} // namespace plotwerk
