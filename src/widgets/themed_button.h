// A push button with a small picture beside its caption. It wears the
// platform style's push-button face, takes part in the tab order and presses
// on Enter as well as on Space, also outside dialogs (the font button sits in
// the main window). Usable as a promoted QPushButton in Designer forms.
#pragma once

#include <QIcon>
#include <QPushButton>
#include <QString>

namespace plotwerk {

class TThemedButton : public QPushButton {
    Q_OBJECT
    // Name of one of the built-in glyphs ("font", "web", "ok"), each a pair
    // of pictures for the normal and the disabled state. An empty or unknown
    // name shows no picture.
    Q_PROPERTY(QString glyph READ glyph WRITE setGlyph)

public:
    explicit TThemedButton(QWidget* parent = nullptr);
    explicit TThemedButton(const QString& text, QWidget* parent = nullptr);

    QString glyph() const { return FGlyph; }
    void setGlyph(const QString& name);

    // The two-state picture of a built-in glyph; a null icon for an unknown
    // name.
    static QIcon glyphIcon(const QString& name);

private:
    QString FGlyph;
};

} // namespace plotwerk
