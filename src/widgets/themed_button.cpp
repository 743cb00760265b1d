// The picture button: glyph lookup among the compiled-in resources and the
// key behaviour that makes it press on Enter wherever it sits.
#include "widgets/themed_button.h"

#include <QFile>
#include <QPixmap>

namespace plotwerk {

namespace {
const QString GlyphPrefix = QStringLiteral(":/plotwerk/glyphs/");
}

TThemedButton::TThemedButton(QWidget* parent) : TThemedButton(QString(), parent) { }

TThemedButton::TThemedButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    // A plain push button only presses on Enter inside a dialog; this one
    // does so everywhere. Inside a dialog this is also what makes the focused
    // button take Enter before the dialog's default button.
    setAutoDefault(true);
    setFocusPolicy(Qt::StrongFocus);
    setIconSize(QSize(16, 16));
}

void TThemedButton::setGlyph(const QString& name)
{
    FGlyph = name;
    setIcon(glyphIcon(name));
}

QIcon TThemedButton::glyphIcon(const QString& name)
{
    const QString normal = GlyphPrefix + name + QStringLiteral(".png");
    if (name.isEmpty() || !QFile::exists(normal))
        return {};
    QIcon icon;
    icon.addPixmap(QPixmap(normal), QIcon::Normal);
    icon.addPixmap(QPixmap(GlyphPrefix + name + QStringLiteral("_disabled.png")), QIcon::Disabled);
    return icon;
}

} // namespace plotwerk
