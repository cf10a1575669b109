// tests/board_window/test_translations.cpp: the game in German and French, with the
// translations installed as the game installs them: the language that a locale picks,
// the menus with their access keys, the boxes, the plate, the score line and the win
// window; and in English (and C) the sources' own words.
#include "game_fixture.h"

#include "board_window/deal_number_dialog.h"
#include "board_window/move_commands.h"
#include "platform/translations.h"
#include "win_window/frm_win.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {
const engine::Position kOneFromSolved = {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// The items of a menu, separators left out, joined by "|".
QString itemsOf(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts.join('|');
}

// The access key of a text ("Re&start" gives 's'), or a null character for none.
QChar accessKey(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return text[i + 1].toLower();
        ++i;  // "&&" is a plain ampersand
    }
    return QChar();
}

// Texts of one menu (or of the menu bar) whose access keys clash, or that have none.
QStringList clashes(const QList<QAction *> &actions)
{
    QStringList wrong;
    QHash<QChar, QString> taken;
    for (const QAction *action : actions) {
        if (action->isSeparator())
            continue;
        const QChar key = accessKey(action->text());
        if (key.isNull())
            wrong << action->text() + " has no access key";
        else if (taken.contains(key))
            wrong << action->text() + " and " + taken[key] + " share " + key;
        else
            taken.insert(key, action->text());
    }
    return wrong;
}

// A session on kOneFromSolved's neighbour: moves walk the blank round the ring from
// spot 1, each onto a new position; a hint is shown before each of the first hints moves.
engine::Session playedSession(int moves, int hints, engine::Origin origin,
                              std::optional<int> shortest)
{
    engine::Session session;
    session.dealPosition(kOneFromSolved, shortest, origin);
    std::int16_t blank = 1;
    for (int i = 0; i < moves; ++i) {
        const std::int16_t next = std::int16_t(blank % 15 + 1);
        if (i < hints) {
            session.setPlan({next});
            session.showHint();
        }
        session.click(next);
        blank = next;
    }
    return session;
}

bool haveQtTranslations(const QString &language)
{
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_"
                         + language + ".qm");
}
} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { platform::useLanguage(QLocale::c()); }
    void languageOfALocale_data();
    void languageOfALocale();
    void firstLanguageThatIsSpoken_data();
    void firstLanguageThatIsSpoken();
    void menus_data();
    void menus();
    void words_data();
    void words();
    void scoreLine_data();
    void scoreLine();
    void longestScoreLineFits_data();
    void longestScoreLineFits();
};

void TestTranslations::languageOfALocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("file");  // what the File menu is called then
    QTest::newRow("German") << "de_DE" << true << "&Datei";
    QTest::newRow("German of Austria") << "de_AT" << true << "&Datei";
    QTest::newRow("French") << "fr_FR" << true << "&Fichier";
    QTest::newRow("French of Canada") << "fr_CA" << true << "&Fichier";
    QTest::newRow("English") << "en_US" << false << "&File";
    QTest::newRow("C") << "C" << false << "&File";
    QTest::newRow("a language without a translation") << "es_ES" << false << "&File";
}

void TestTranslations::languageOfALocale()
{
    QFETCH(QString, locale);
    QFETCH(bool, found);
    QFETCH(QString, file);
    // From another language first, so that what was installed before must go.
    platform::useLanguage(QLocale(locale.startsWith("de") ? "fr_FR" : "de_DE"));
    QCOMPARE(platform::useLanguage(QLocale(locale)), found);
    QCOMPARE(QCoreApplication::translate("frm_brd", "&File"), file);
}

void TestTranslations::firstLanguageThatIsSpoken_data()
{
    QTest::addColumn<QStringList>("languages");  // as LANGUAGE=es:fr:de lists them
    QTest::addColumn<QString>("file");
    QTest::newRow("the first one translated") << QStringList{"es-ES", "fr", "de"} << "&Fichier";
    QTest::newRow("English first") << QStringList{"en-GB", "de-DE"} << "&File";
    QTest::newRow("English after German") << QStringList{"de-CH", "en"} << "&Datei";
    QTest::newRow("none translated") << QStringList{"es", "it"} << "&File";
    QTest::newRow("none at all") << QStringList{} << "&File";
}

void TestTranslations::firstLanguageThatIsSpoken()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, file);
    platform::useLanguage(QLocale("de_DE"));
    platform::useLanguages(languages);
    QCOMPARE(QCoreApplication::translate("frm_brd", "&File"), file);
}

void TestTranslations::menus_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("titles");
    // File, its New Random Game, Move, Options, its Board Size, Help
    QTest::addColumn<QStringList>("items");
    QTest::newRow("English") << "C"
        << QStringList{"&File", "&Move", "&Options", "&Help"}
        << QStringList{"&New Game|New &Random Game|New Game by N&umber\u2026|&Save Current Game|"
                       "&Load Saved Game|&Best Results\u2026|E&xit",
                       "&Easy|&Medium|&Hard",
                       "&Undo|&Redo|Res&tart|&Hint|&Solve",
                       "&Sound|&Animate Moves|Show Move &Count|Show &Distance to Solved|"
                       "Board Si&ze",
                       "&Normal|&Large|&Huge",
                       "&Rules|&About..."};
    QTest::newRow("German") << "de_DE"
        << QStringList{"&Datei", "&Zug", "&Optionen", "&Hilfe"}
        << QStringList{"&Neues Spiel|Neues &Zufallsspiel|Neues Spiel nach N&ummer\u2026|"
                       "Spiel &speichern|Gespeichertes Spiel &laden|&Bestenliste\u2026|B&eenden",
                       "&Leicht|&Mittel|&Schwer",
                       "&R\u00fcckg\u00e4ngig|&Wiederherstellen|Von &vorn beginnen|&Tipp|"
                       "&L\u00f6sen",
                       "&Ton|Z\u00fcge &animieren|&Zugz\u00e4hler anzeigen|"
                       "&Verbleibende Z\u00fcge anzeigen|Spielbrett&gr\u00f6\u00dfe",
                       "&Normal|&Gro\u00df|&Riesig",
                       "&Regeln|\u00dc&ber\u2026"};
    QTest::newRow("French") << "fr_FR"
        << QStringList{"&Fichier", "&Coups", "&Options", "&Aide"}
        << QStringList{"&Nouvelle partie|Nouvelle partie &al\u00e9atoire|"
                       "Nouvelle partie par n&um\u00e9ro\u2026|&Enregistrer la partie|"
                       "&Charger la partie enregistr\u00e9e|&Meilleurs r\u00e9sultats\u2026|"
                       "&Quitter",
                       "&Facile|&Moyen|&Difficile",
                       "&Annuler|&R\u00e9tablir|Re&commencer|&Indice|R\u00e9&soudre",
                       "&Son|&Animer les coups|Afficher le &nombre de coups|"
                       "Afficher les coups &restants|&Taille du plateau",
                       "&Normale|&Grande|&Tr\u00e8s grande",
                       "&R\u00e8gles|\u00c0 &propos\u2026"};
}

void TestTranslations::menus()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, items);
    platform::useLanguage(QLocale(locale));
    Game game;
    frm_brd &w = game.w();
    QStringList shownTitles;
    for (const QAction *action : w.menuBar()->actions())
        shownTitles << action->text();
    QCOMPARE(shownTitles, titles);
    const QList<QMenu *> menus = {w.mnu_file, w.mnu_random, w.mnu_move, w.mnu_options,
                                  w.mnu_size, w.mnu_help};
    QStringList shownItems;
    for (const QMenu *menu : menus)
        shownItems << itemsOf(menu);
    QCOMPARE(shownItems, items);

    // Alt and a letter reach every title and every item, each its own letter.
    QCOMPARE(clashes(w.menuBar()->actions()), QStringList());
    for (const QMenu *menu : menus)
        QCOMPARE(clashes(menu->actions()), QStringList());
    // The longer words still leave the menu bar within the window, and each menu
    // within the screen.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.menuBar()->sizeHint().width() <= w.width());
    for (QMenu *menu : menus)
        QVERIFY(menu->sizeHint().width() < w.width() / 2);
}

void TestTranslations::words_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("box");        // Load with no saved game
    QTest::addColumn<QString>("saved");      // Save
    QTest::addColumn<QString>("plate");      // after New Game and two moves
    QTest::addColumn<QString>("plateName");  // the same, for screen readers
    QTest::addColumn<QString>("spot");       // spot 12's name then, and its description
    QTest::addColumn<QString>("won");        // the win window's message
    QTest::addColumn<QString>("heading");    // the win window's name
    QTest::addColumn<QString>("scoreLine");  // and its score line, for a loaded game
    QTest::addColumn<QStringList>("dialog"); // New Game by Number: title, labels, buttons
    QTest::newRow("English") << "C" << "There are no saved games" << "Your game has been saved"
        << "Moves: 2 \u00b7 par 81" << "2 moves made; the shortest solution takes 81"
        << "Spot 12: piece 12|can move" << "You have solved the Tremik Puzzle." << "Well Done!"
        << "Solved in 1 move. (results could not be saved)"
        << QStringList{"New Game by Number", "&Difficulty:", "&Number:", "OK", "Cancel"};
    QTest::newRow("German") << "de_DE" << "Es gibt keine gespeicherten Spiele"
        << "Ihr Spiel wurde gespeichert" << "Z\u00fcge: 2 \u00b7 Par 81"
        << "2 Z\u00fcge gespielt; die k\u00fcrzeste L\u00f6sung braucht 81"
        << "Feld 12: Stein 12|beweglich" << "Das Tremik Puzzle ist gel\u00f6st."
        << "Gut gemacht!"
        << "Gel\u00f6st in 1 Zug. (Die Ergebnisse konnten nicht gespeichert werden.)"
        << QStringList{"Neues Spiel nach Nummer", "&Schwierigkeit:", "&Nummer:", "OK",
                       "Abbrechen"};
    QTest::newRow("French") << "fr_FR" << "Il n\u2019y a aucune partie enregistr\u00e9e"
        << "Votre partie a \u00e9t\u00e9 enregistr\u00e9e" << "Coups\u202f: 2 \u00b7 par 81"
        << "2 coups jou\u00e9s\u202f; la solution la plus courte en compte 81"
        << "Case 12\u202f: pi\u00e8ce 12|peut bouger" << "Vous avez r\u00e9solu le Tremik Puzzle."
        << "Bravo\u202f!"
        << "R\u00e9solu en 1 coup. (Les r\u00e9sultats n\u2019ont pas pu \u00eatre "
           "enregistr\u00e9s.)"
        << QStringList{"Nouvelle partie par num\u00e9ro", "&Difficult\u00e9\u202f:",
                       "&Num\u00e9ro\u202f:", "OK", "Annuler"};
}

void TestTranslations::words()
{
    QFETCH(QString, locale);
    QFETCH(QString, box);
    QFETCH(QString, saved);
    QFETCH(QString, plate);
    QFETCH(QString, plateName);
    QFETCH(QString, spot);
    QFETCH(QString, won);
    QFETCH(QString, heading);
    QFETCH(QString, scoreLine);
    QFETCH(QStringList, dialog);
    platform::useLanguage(QLocale(locale));
    Game game;
    frm_brd &w = game.w();

    w.mnu_loadgame->trigger();
    w.mnu_new->trigger();
    w.mnu_savegame->trigger();
    QCOMPARE(game.services.boxes.shown.size(), 2);
    QCOMPARE(game.services.boxes.shown[0].text, box);
    QCOMPARE(game.services.boxes.shown[1].text, saved);
    // The titles are the game's names, the same in every language.
    QCOMPARE(game.services.boxes.shown[0].title, QString("Gyrola"));
    QCOMPARE(game.services.boxes.shown[1].title, QString("Tremik Puzzle"));
    QCOMPARE(w.windowTitle(), frm_brd::kCaption);

    game.click(14);
    game.click(13);
    QCOMPARE(w.lbl_plate->text(), plate);
    QCOMPARE(w.lbl_plate->accessibleName(), plateName);
    // The longer words keep the plate within the board.
    QVERIFY(w.centralWidget()->geometry().contains(w.lbl_plate->geometry()));
    QAccessibleInterface *spot12 = QAccessible::queryAccessibleInterface(w.img_brdarray[12]);
    QCOMPARE(spot12->text(QAccessible::Name) + "|" + spot12->text(QAccessible::Description),
             spot);

    DealNumberDialog numbers(&w);
    QStringList shown = {numbers.windowTitle()};
    for (const QLabel *label : numbers.findChildren<QLabel *>())
        shown << label->text();
    for (const QAbstractButton *button : numbers.findChild<QDialogButtonBox *>()->buttons())
        shown << button->text();
    // Qt's own buttons come from Qt's translations, where they are installed.
    const QString language = locale.left(2);
    if (locale != "C" && !haveQtTranslations(language))
        shown.last() = dialog.last();
    QCOMPARE(shown, dialog);

    // A win: a saved game one move from solved, loaded, and the hub's piece moved home.
    // With no solver tables at hand the length stays unknown, and the results cannot be
    // kept under this test's data folder.
    QTemporaryDir emptyCache;
    const QByteArray cache = qgetenv("XDG_CACHE_HOME"), data = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_CACHE_HOME", emptyCache.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", "/dev/null/tremik-tests");
    game.writeSavedGame("1 0 2 3 4 5 6 7 8 9 10 11 12 13 14 15");
    w.mnu_loadgame->trigger();
    QString message, score, name, title;
    bool messageFits = false;
    QImage drawn;
    whenModal(this, [&](QWidget *modal) {
        auto *win = qobject_cast<frm_win *>(modal);
        if (win) {
            message = win->lbl_win->text();
            messageFits = win->lbl_win->heightForWidth(win->lbl_win->width())
                          <= win->lbl_win->height();
            score = win->lbl_score->text();
            name = win->accessibleName();
            title = win->windowTitle();
            drawn = win->grab().toImage();
        }
        modal->findChild<QPushButton *>()->click();
    });
    game.click(0);
    qputenv("XDG_CACHE_HOME", cache);
    qputenv("XDG_DATA_HOME", data);
    QCOMPARE(message, won);
    QCOMPARE(score, scoreLine);
    QCOMPARE(name, heading);
    QCOMPARE(title, QString("Tremik Puzzle"));
    // The message keeps to the lines it was given, above the score line.
    QVERIFY(messageFits);
    // The heading shows in white across the top, the picture's own in English and the
    // translated one written over the panel, within the English one's width.
    int inside = 0, outside = 0;
    for (int y = 20; y < 80; ++y)
        for (int x = 10; x < 400; ++x)
            if (drawn.pixelColor(x, y) == QColor(Qt::white))
                ++(x >= 25 && x <= 385 ? inside : outside);
    QVERIFY2(inside > 1000, qPrintable(QString::number(inside)));
    QCOMPARE(outside, 0);
}

void TestTranslations::scoreLine_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("moves");
    QTest::addColumn<int>("hints");
    QTest::addColumn<bool>("numbered");  // a Medium deal, number 48213
    QTest::addColumn<QString>("line");
    QTest::newRow("German: none") << "de_DE" << 0 << 0 << false
        << "Gel\u00f6st in 0 Z\u00fcgen. Die k\u00fcrzeste L\u00f6sung braucht 9.";
    QTest::newRow("German: one, with one hint") << "de_DE" << 1 << 1 << false
        << "Gel\u00f6st in 1 Zug, mit 1 Tipp. Die k\u00fcrzeste L\u00f6sung braucht 9.";
    QTest::newRow("German: numbered, hints") << "de_DE" << 12 << 3 << true
        << "Spiel 48213 (Mittel): gel\u00f6st in 12 Z\u00fcgen, mit 3 Tipps. "
           "Die k\u00fcrzeste L\u00f6sung braucht 9.";
    // French counts 0 as one.
    QTest::newRow("French: none") << "fr_FR" << 0 << 0 << false
        << "R\u00e9solu en 0 coup. La solution la plus courte en compte 9.";
    QTest::newRow("French: one, with one hint") << "fr_FR" << 1 << 1 << false
        << "R\u00e9solu en 1 coup, avec 1 indice. La solution la plus courte en compte 9.";
    QTest::newRow("French: numbered, hints") << "fr_FR" << 12 << 3 << true
        << "Partie 48213 (Moyen)\u202f: r\u00e9solu en 12 coups, avec 3 indices. "
           "La solution la plus courte en compte 9.";
    QTest::newRow("English: numbered, hints") << "C" << 12 << 3 << true
        << "Medium deal 48213: solved in 12 moves, with 3 hints. "
           "The shortest solution takes 9.";
}

void TestTranslations::scoreLine()
{
    QFETCH(QString, locale);
    QFETCH(int, moves);
    QFETCH(int, hints);
    QFETCH(bool, numbered);
    QFETCH(QString, line);
    platform::useLanguage(QLocale(locale));
    const engine::Origin origin = numbered ? engine::Origin{engine::GameKind::Medium, 48213}
                                           : engine::Origin{};
    const engine::Session session = playedSession(moves, hints, origin, 9);
    QCOMPARE(session.movesFromStart(), moves);
    QCOMPARE(session.hintsShown(), hints);
    QCOMPARE(MoveCommands::scoreLine(session), line);
}

void TestTranslations::longestScoreLineFits_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("English") << "C";
    QTest::newRow("German") << "de_DE";
    QTest::newRow("French") << "fr_FR";
}

void TestTranslations::longestScoreLineFits()
{
    QFETCH(QString, locale);
    platform::useLanguage(QLocale(locale));
    // The longest a win can say: a six-digit Hard deal, three-digit moves, two-digit
    // hints, a three-digit shortest, and results that could not be saved.
    const engine::Session session =
        playedSession(123, 12, {engine::GameKind::Hard, 999999}, 108);
    const QString line = MoveCommands::scoreLine(session)
                         + QCoreApplication::translate("ResultsKeeper",
                                                       " (results could not be saved)");
    fakes::FakeServices services;
    frm_win win(nullptr, line);
    const QRect shown = win.lbl_score->geometry();
    QVERIFY2(shown.height() >= win.lbl_score->heightForWidth(shown.width()), qPrintable(line));
    QVERIFY(win.rect().contains(shown));
    QVERIFY(!shown.intersects(win.btn_OK->geometry()));
    // OK keeps its designed place and still shows its whole text.
    QVERIFY(win.btn_OK->sizeHint().width() <= win.btn_OK->width());
}

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
