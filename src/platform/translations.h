// platform/translations.h: the game's words in the player's language.
#pragma once

#include <QStringList>

class QLocale;

namespace platform {
// Puts the game's words, and Qt's own (the Cancel of a progress dialog, the OK of a
// box), into the first language of locale.uiLanguages() that the game has been
// translated into. Any other locale, C and English among them, leaves the English
// that the sources hold, byte for byte, and loads nothing of Qt's either: a game in
// English with Qt's buttons in another language would read worse than either.
// Replaces whatever an earlier call installed; call before the first window is made,
// since texts already set stay as they are. Returns whether a translation was found.
bool useLanguage(const QLocale &locale);
// The same for a list of languages in order of preference, as uiLanguages() gives them
// ("fr-CA", "de", ...).
bool useLanguages(const QStringList &languages);
} // namespace platform
