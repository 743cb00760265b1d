// Qt's own dialogs (colour, font, file, printer setup, the buttons of message
// boxes) in the language of the user's system, from the translations the
// Qt installation ships.
#pragma once

#include <QStringList>

class QCoreApplication;
class QProcessEnvironment;

namespace plotwerk {

// The languages messages are to be shown in, most wanted first, chosen the
// way the C library chooses them: the locale of messages (LC_ALL, else
// LC_MESSAGES, else LANG), preceded by the list in LANGUAGE. A locale of
// messages that is C or POSIX (also C.UTF-8) means untranslated messages,
// whatever LANGUAGE says: the list is then empty.
QStringList MessageLanguages(const QProcessEnvironment& environment);

// Installs Qt's translation for the first of the languages that has one, as
// long as no English comes first (Qt's texts are English already). Returns
// whether a translation was installed.
bool InstallQtTranslations(QCoreApplication& app, const QStringList& languages);

} // namespace plotwerk
