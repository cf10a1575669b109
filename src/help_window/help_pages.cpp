// help_window/help_pages.cpp: picks the translated help page of the player's language.
#include "help_window/help_pages.h"

#include "help_window/frm_help.h"
#include "platform/file_locations.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The language of a UI language tag ("de-DE", "pt_BR", "fr"), in lower case, or nothing
// when the tag names no language ("C", "", "../x"). Only letters, so the page's name
// never leaves the program folder.
QString languageOf(const QString &tag)
{
    const QString language = tag.section(QLatin1Char('-'), 0, 0)
                                 .section(QLatin1Char('_'), 0, 0)
                                 .toLower();
    if (language.size() < 2 || language.size() > 3)
        return QString();
    for (QChar c : language) {
        if (c < QLatin1Char('a') || c > QLatin1Char('z'))
            return QString();
    }
    return language;
}

// "rules.txt" in German: "rules.de.txt".
QString translatedName(const QString &english_name, const QString &language)
{
    const qsizetype dot = english_name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return english_name + QLatin1Char('.') + language;
    return english_name.left(dot) + QLatin1Char('.') + language + english_name.mid(dot);
}

// A regular file of at most kPageLimit bytes, looked at read-only: no FIFO is waited on
// and nothing is made. A longer translation would show cut short, as a long English page
// does; the whole English page is the better read then.
bool isUsablePage(const QString &name)
{
    const QByteArray path = QFile::encodeName(platform::programFile(name));
    const platform::RegularFile opened = platform::openRegularFile(path.constData(), O_RDONLY);
    if (opened.error != platform::OpenError::None)
        return false;
    const off_t size = platform::fileSize(opened.fd);
    ::close(opened.fd);
    return size >= 0 && std::size_t(size) <= kPageLimit;
}

} // namespace

QString helpPageFile(const QString &english_name, const QStringList &languages)
{
    QStringList tried;  // "de-Latn-DE", "de-DE" and "de" ask for the same page
    for (const QString &tag : languages) {
        const QString language = languageOf(tag);
        if (language.isEmpty() || tried.contains(language))
            continue;
        if (language == QLatin1String("en"))
            break;
        tried << language;
        const QString translated = translatedName(english_name, language);
        if (isUsablePage(translated))
            return translated;
    }
    return english_name;
}

platform::MissingFile missingHelpPage(const QString &path)
{
    // An English page has one dot in its name; a translated page has its language between
    // two ("rules.de.txt").
    if (QFileInfo(path).fileName().count(QLatin1Char('.')) > 1)
        return platform::MissingFile::Leave;
    return platform::missingProgramFiles();
}
