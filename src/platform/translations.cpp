// platform/translations.cpp: the game's translations, compiled in, and Qt's beside them.
#include "platform/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {
namespace {
// The game's .qm files are resources under :/i18n, named tremik_<language>.qm.
constexpr char kGameFolder[] = ":/i18n";

struct Installed {
    QTranslator game;
    QTranslator qt;
    bool gameIn = false, qtIn = false;
};

Installed &installed()
{
    static Installed translators;
    return translators;
}
} // namespace

bool useLanguage(const QLocale &locale)
{
    return useLanguages(locale.uiLanguages());
}

bool useLanguages(const QStringList &languages)
{
    Installed &in = installed();
    if (in.gameIn)
        QCoreApplication::removeTranslator(&in.game);
    if (in.qtIn)
        QCoreApplication::removeTranslator(&in.qt);
    in.gameIn = in.qtIn = false;
    // The first language that the game speaks wins. English is the sources' own: a
    // player who lists it before any translated language gets the sources.
    bool found = false;
    for (const QString &language : languages) {
        if (language == QLatin1String("C") || language.startsWith(QLatin1String("en")))
            return false;
        // tremik_fr_CA.qm, then tremik_fr.qm; the files are mapped, not read.
        QString name = language;
        name.replace(QLatin1Char('-'), QLatin1Char('_'));
        found = in.game.load(QStringLiteral("tremik_") + name, QString::fromLatin1(kGameFolder));
        if (found)
            break;
    }
    if (!found)
        return false;
    in.gameIn = QCoreApplication::installTranslator(&in.game);
    // Qt's words in the language the game found, not in the locale's first choice.
    if (in.qt.load(QLocale(in.game.language()), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        in.qtIn = QCoreApplication::installTranslator(&in.qt);
    return in.gameIn;
}
} // namespace platform
