// help_window/help_pages.h: which file a help page is read from: the page in the player's
// language where the program folder has one, else the English page.
#pragma once

#include "platform/regular_file.h"

#include <QString>
#include <QStringList>

// The file to read for the English page english_name ("rules.txt"), a name in the program
// folder. languages are the player's languages, most wanted first, as QLocale::uiLanguages()
// gives them ("de-DE", "de", "fr"); only the language of each counts, so "de-CH" asks for
// "rules.de.txt". The first language whose page is in the program folder as a regular file
// of at most kPageLimit bytes wins; English ("en", "en-GB") ends the search with
// english_name, as do the end of the list and a list of none ("C"). A translated page that
// is missing, unreadable, a folder, a FIFO or a device, or too long counts as not there.
// Looking never creates, changes or waits on a file; the English page itself is not looked
// at, so whoever reads it keeps doing exactly what it always did.
QString helpPageFile(const QString &english_name, const QStringList &languages);

// How a reader opens the page at path when it is missing: an English page as the program's
// own files are opened (platform::missingProgramFiles()); a translated page ("rules.de.txt")
// is never made, not even when it goes between helpPageFile() and the read.
platform::MissingFile missingHelpPage(const QString &path);
