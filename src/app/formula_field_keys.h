// A formula field takes no Alt combination as typing. Alt with a letter is
// the accelerator of a menu, which the menu bar takes before the field; one
// that names no menu must not put its letter into the formula instead.
#pragma once

class QKeyEvent;
class QLineEdit;

namespace plotwerk {

// Whether the key would type a character with Alt held (AltGr, which some
// systems report as Ctrl+Alt, types as ever).
bool TypesWithAlt(const QKeyEvent& key);

// Keeps such keys out of the field for as long as it lives.
void KeepAltKeysOut(QLineEdit& field);

} // namespace plotwerk
