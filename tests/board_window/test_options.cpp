// tests/board_window/test_options.cpp: the Options menu and tremik.conf, and the move-count
// plate: each option takes effect at once and survives a restart, a bad settings file
// means the defaults with no hang, and the plate says what the game holds.
#include "game_fixture.h"
#include "options/options.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

namespace {
// One move from solved: spot 0 holds piece 1 and spot 1 holds 0, so clicking spot 0 wins, as
// soundOffIsSilent and the "D d 0" plate script do.
const engine::Position kOneFromSolved = {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// An unopenable or missing file gives an empty array, so the contains() checks on it fail rather
// than abort the test.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY here returns from this helper only; the failure is recorded, but the calling test keeps
// running.
void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

class TestOptions : public QObject
{
    Q_OBJECT
private slots:
    void filePlace_data();
    void filePlace();
    void settingsFiles_data();
    void settingsFiles();
    void optionsSurviveARestart();
    void soundOffIsSilent();
    void plate_data();
    void plate();
    void plateHiddenBeforeTheFirstDeal();
};

// Only an absolute XDG_CONFIG_HOME is used, as the XDG base directory rules say; unset, empty or
// relative values fall back to ~/.config.
void TestOptions::filePlace_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("expected");
    const QString home = QDir::homePath();
    QTest::newRow("XDG_CONFIG_HOME") << "/tmp/conf" << "/tmp/conf/tremik/tremik.conf";
    QTest::newRow("unset") << QString() << home + "/.config/tremik/tremik.conf";
    QTest::newRow("empty") << "" << home + "/.config/tremik/tremik.conf";
    QTest::newRow("relative") << "conf" << home + "/.config/tremik/tremik.conf";
}

void TestOptions::filePlace()
{
    QFETCH(QString, config);
    QFETCH(QString, expected);
    // The variable is put back before the compare, so a failing row does not leak its setting into
    // later rows.
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    if (config.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    const QString path = options::filePath();
    qputenv("XDG_CONFIG_HOME", previous);
    QCOMPARE(path, expected);
}

// Each row makes one kind of file at the path, then reads it, changes one option and writes it
// back.
void TestOptions::settingsFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("sound");     // as read
    QTest::addColumn<bool>("written");   // a change is kept
    using S = options::FileState;
    // A missing file reads as defaults, with sound on, and the write creates it.
    QTest::newRow("missing") << "missing" << int(S::Missing) << true << true;
    QTest::newRow("ours, sound off") << "ours" << int(S::Read) << false << true;
    QTest::newRow("a newer version's, with keys we do not know") << "newer" << int(S::Read)
        << false << true;
    // Damaged bytes and an unusable sound value both fall back to the default of true, but only
    // damage marks the file as Damaged.
    QTest::newRow("damaged") << "damaged" << int(S::Damaged) << true << true;
    QTest::newRow("a value that is no flag") << "banana" << int(S::Read) << true << true;
    // A FIFO, a folder or an oversized file is Unusable: its defaults are used, and the write is
    // refused so the file is left alone.
    QTest::newRow("a FIFO") << "fifo" << int(S::Unusable) << true << false;
    QTest::newRow("a folder") << "folder" << int(S::Unusable) << true << false;
    QTest::newRow("1 MiB") << "huge" << int(S::Unusable) << true << false;
    // The folder takes no new files, so the file reads as Missing, but the write fails.
    QTest::newRow("in a folder that takes no files") << "unwritable" << int(S::Missing) << true
        << false;
}

void TestOptions::settingsFiles()
{
    QFETCH(QString, kind);
    QFETCH(int, state);
    QFETCH(bool, sound);
    QFETCH(bool, written);
    QTemporaryDir dir;
    QString path = dir.filePath("tremik.conf");
    // Unknown keys and an unknown section must come through a rewrite untouched, as the check
    // after the write shows.
    const QByteArray newer = "[options]\nsound=false\nglow=7\n[layout]\nsize=large\n";
    if (kind == "ours")
        write(path, "[options]\nsound=false\n");
    else if (kind == "newer")
        write(path, newer);
    else if (kind == "damaged")
        write(path, QByteArray("\xff\xfe[opt\0ions\nsound=false\n", 22));
    else if (kind == "banana")
        write(path, "[options]\nsound=banana\n");
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == "folder")
        QDir(dir.path()).mkdir("tremik.conf");
    else if (kind == "huge")
        write(path, "[options]\nsound=true\n" + QByteArray(1024 * 1024, '#'));
    else if (kind == "unwritable") {
        // Owner read and execute only; a user whom permissions do not bind could still write
        // there, so the row is skipped rather than wrongly passed.
        QDir(dir.path()).mkdir("locked");
        path = dir.filePath("locked/tremik.conf");
        QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner);
        if (QFileInfo(dir.filePath("locked")).isWritable())
            QSKIP("run with a user whom folder permissions bind");
    }
    // Whatever the file, reading never waits and never fails.
    const options::ReadResult read = options::read(path);
    QCOMPARE(int(read.state), state);
    QCOMPARE(read.options.sound, sound);
    // Every kind gives these three defaults, whatever it did to sound.
    QVERIFY(read.options.animate && read.options.showMoveCount && !read.options.showDistance);

    // showDistance reads as false in every row, so flipping it lets a reread tell a kept write
    // from the defaults.
    options::Options changed = read.options;
    changed.showDistance = true;
    QCOMPARE(options::write(path, changed), written);
    if (written)
        QCOMPARE(options::read(path).options, changed);
    if (kind == "newer") {
        // The other keys are kept as they were.
        const QByteArray after = contents(path);
        QVERIFY(after.contains("glow=7"));
        QVERIFY(after.contains("size=large"));
    }
    // A refused write leaves the file as made: "[options]\nsound=true\n" is 21 bytes, plus the 1
    // MiB of '#'.
    if (kind == "huge")
        QCOMPARE(QFileInfo(path).size(), qint64(21 + 1024 * 1024));
}

void TestOptions::optionsSurviveARestart()
{
    // The inner block ends the first game before the file is checked and a second game starts from
    // it.
    ConfigHome home;
    {
        Game game;
        QVERIFY(game.w().mnu_sound->isChecked());
        game.w().mnu_sound->trigger();
        game.w().mnu_distance->trigger();
    }
    QVERIFY(contents(home.file()).contains("sound=false"));
    Game again;
    QVERIFY(!again.w().mnu_sound->isChecked());
    QVERIFY(again.w().mnu_animate->isChecked());
    QVERIFY(again.w().mnu_movecount->isChecked());
    QVERIFY(again.w().mnu_distance->isChecked());
    // Never in the saved game.
    again.w().mnu_new->trigger();
    again.w().mnu_savegame->trigger();
    // Options belong to the settings file, not to a saved game.
    QVERIFY(!contents(again.ini()).contains("sound"));
    // setSoundOn is process-wide; sound was left off above, so it is turned back on for the tests
    // that follow.
    platform::setSoundOn(true);
}

void TestOptions::soundOffIsSilent()
{
    ConfigHome home;
    Game game;
    frm_brd &w = game.w();
    w.mnu_sound->trigger();
    w.dealGame(kOneFromSolved, 1);
    // The win window is closed with its first button, so the winning click does not block.
    whenModal(&w, [](QWidget *modal) { modal->findChild<QPushButton *>()->click(); });
    game.click(0);  // the winning move: no click, no applause
    QCOMPARE(game.pieces(), kSolved);
    QCOMPARE(game.services.sound.played, QStringList());
    w.mnu_sound->trigger();  // on again, at once
    w.mnu_new->trigger();
    game.click(14);
    QCOMPARE(game.services.sound.played, QStringList{"image"});
}

// Script steps: N new game, U undo, R redo, D deal kOneFromSolved with no known length, L load the
// dealt game, C toggle move count, d toggle distance, P set a plan, and a number clicks that spot.
void TestOptions::plate_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");  // what screen readers read
    // Par is the dealt shortest length, 81; the accessible name spells the counts out in words.
    QTest::newRow("the deal: par known") << "N" << "Moves: 0 \u00b7 par 81"
        << "0 moves made; the shortest solution takes 81";
    QTest::newRow("after moves") << "N 14 13" << "Moves: 2 \u00b7 par 81"
        << "2 moves made; the shortest solution takes 81";
    QTest::newRow("Undo takes one away") << "N 14 13 U" << "Moves: 1 \u00b7 par 81"
        << "1 move made; the shortest solution takes 81";
    QTest::newRow("Redo adds it back") << "N 14 13 U R" << "Moves: 2 \u00b7 par 81"
        << "2 moves made; the shortest solution takes 81";
    QTest::newRow("New Game starts at 0") << "N 14 N" << "Moves: 0 \u00b7 par 81"
        << "0 moves made; the shortest solution takes 81";
    // A dealt length of nullopt leaves par off the plate, and a load starts a new count with par
    // unknown.
    QTest::newRow("a random deal, par not yet known") << "D" << "Moves: 0" << "0 moves made";
    QTest::newRow("a load starts at 0") << "N 14 L" << "Moves: 0" << "0 moves made";
    // No tables in this test's cache: a search would not be made, so only a plan tells.
    QTest::newRow("count off, distance not yet known") << "N C d" << "\u2026 to go"
        << "0 moves made; the shortest solution takes 81";
    // The plan {14, 13, 12} gives 3 to go; clicking 14, its first spot, leaves 2, while clicking
    // 1, off the plan, makes the distance unknown again.
    QTest::newRow("a plan tells the distance") << "N C d P" << "3 to go"
        << "0 moves made; the shortest solution takes 81; 3 to go";
    QTest::newRow("and follows it") << "N d P 14" << "Moves: 1 \u00b7 par 81 \u00b7 2 to go"
        << "1 move made; the shortest solution takes 81; 2 to go";
    QTest::newRow("off the plan: not yet known") << "N d P 1"
        << "Moves: 1 \u00b7 par 81 \u00b7 \u2026 to go"
        << "1 move made; the shortest solution takes 81";
    // A solved board needs no plan: 0 to go.
    QTest::newRow("solved: none to go") << "D d 0" << "Moves: 1 \u00b7 0 to go"
        << "1 move made; 0 to go";
    // With both switched off the plate has no text and is hidden.
    QTest::newRow("count and distance off") << "N C" << "" << "";
}

void TestOptions::plate()
{
    QFETCH(QString, script);
    QFETCH(QString, text);
    QFETCH(QString, name);
    ConfigHome home;
    Game game;
    frm_brd &w = game.w();
    whenModal(&w, [](QWidget *modal) { modal->findChild<QPushButton *>()->click(); });
    for (const QString &step : script.split(' ')) {
        if (step == "N")
            w.mnu_new->trigger();
        else if (step == "U")
            w.mnu_undo->trigger();
        else if (step == "R")
            w.mnu_redo->trigger();
        else if (step == "D")
            w.dealGame(kOneFromSolved, std::nullopt);
        else if (step == "L") {
            game.writeSavedGame(kDealt);
            w.mnu_loadgame->trigger();
        } else if (step == "C")
            w.mnu_movecount->trigger();
        else if (step == "d")
            w.mnu_distance->trigger();
        else if (step == "P")
            const_cast<engine::Session &>(w.session()).setPlan({14, 13, 12});  // a plan of 3
        else
            game.click(step.toInt());
    }
    QCOMPARE(w.plateText(), text);
    // isVisibleTo checks against the window itself, so this holds without showing the window.
    QCOMPARE(w.lbl_plate->isVisibleTo(&w), !text.isEmpty());
    if (!text.isEmpty()) {
        QCOMPARE(w.lbl_plate->text(), text);
        QCOMPARE(w.lbl_plate->accessibleName(), name);
    }
    platform::setSoundOn(true);
}

void TestOptions::plateHiddenBeforeTheFirstDeal()
{
    Game game;
    QVERIFY(!game.w().lbl_plate->isVisibleTo(&game.w()));
    game.w().mnu_new->trigger();
    QLabel *plate = game.w().lbl_plate;
    QVERIFY(plate->isVisibleTo(&game.w()));
    // In the board's bottom-right corner, clear of every spot.
    const QRect onBoard(game.w().centralWidget()->mapFrom(&game.w(), plate->geometry().topLeft()),
                        plate->size());
    // The plate must lie inside the 682 by 542 board, right of x 341 and below y 406 (542 * 3 / 4
    // in integers).
    QVERIFY(QRect(0, 0, 682, 542).contains(onBoard));
    QVERIFY(onBoard.left() > 682 / 2 && onBoard.top() > 542 * 3 / 4);
    // No spot picture may overlap the plate, so the plate never hides a piece.
    for (SpotImage *spot : game.w().img_brdarray)
        QVERIFY(!spot->geometry().intersects(onBoard));
}

QTEST_MAIN(TestOptions)
#include "test_options.moc"
