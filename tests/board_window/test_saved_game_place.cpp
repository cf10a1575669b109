// tests/board_window/test_saved_game_place.cpp: where Save puts tremik.ini and Load
// finds it, with a real program folder and real data folders: beside the program
// when the player can write there, else in the data folder of XDG_DATA_HOME or HOME.
#include "game_fixture.h"

#include <QFileInfo>
#include <QTest>

#include <optional>

namespace {
const QString kMoved = "15 1 2 3 4 5 6 7 8 9 10 11 12 13 0 14";

// Sets an environment variable for its lifetime (nullopt: unsets it), then puts the
// old value back.
class EnvironmentValue
{
public:
    EnvironmentValue(const char *name, const std::optional<QString> &value)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)),
          m_old(qgetenv(name))
    {
        if (value)
            qputenv(name, value->toLocal8Bit());
        else
            qunsetenv(name);
    }
    ~EnvironmentValue()
    {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    EnvironmentValue(const EnvironmentValue &) = delete;
    EnvironmentValue &operator=(const EnvironmentValue &) = delete;

private:
    const char *m_name;
    bool m_wasSet;
    QByteArray m_old;
};

// Marks a folder read-only for its lifetime, as an installation does (no write bit
// for anyone, which the game honours for root too).
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &path) : m_path(path)
    {
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                          | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    }
    ~ReadOnlyFolder()
    {
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

private:
    QString m_path;
};
} // namespace

class TestSavedGamePlace : public QObject
{
    Q_OBJECT
private slots:
    void saveThenLoad_data();
    void saveThenLoad();
};

void TestSavedGamePlace::saveThenLoad_data()
{
    QTest::addColumn<bool>("programWritable");
    // XDG_DATA_HOME: "unset", "absolute" (a fresh folder), "relative", or "blocked"
    // (a folder that holds a plain file named tremik, so no tremik folder can be made).
    QTest::addColumn<QString>("dataHome");
    // Where tremik.ini lands: "program", "data" (XDG_DATA_HOME/tremik), "home"
    // (HOME/.local/share/tremik) or "nowhere".
    QTest::addColumn<QString>("expected");

    QTest::newRow("writable program folder") << true << "absolute" << "program";
    QTest::newRow("writable program folder, no XDG_DATA_HOME") << true << "unset" << "program";
    QTest::newRow("read-only program folder, XDG_DATA_HOME set") << false << "absolute" << "data";
    QTest::newRow("read-only program folder, XDG_DATA_HOME unset") << false << "unset" << "home";
    QTest::newRow("read-only program folder, XDG_DATA_HOME relative")
        << false << "relative" << "home";
    QTest::newRow("neither can be written") << false << "blocked" << "nowhere";
}

void TestSavedGamePlace::saveThenLoad()
{
    QFETCH(bool, programWritable);
    QFETCH(QString, dataHome);
    QFETCH(QString, expected);

    QTemporaryDir places;
    QVERIFY(places.isValid());
    const QString home = places.filePath("home");
    const QString data = places.filePath("data");
    QVERIFY(QDir().mkpath(home));
    std::optional<QString> xdg;
    if (dataHome == "absolute") {
        xdg = data;
    } else if (dataHome == "relative") {
        xdg = QStringLiteral("data");
    } else if (dataHome == "blocked") {
        xdg = data;
        QVERIFY(QDir().mkpath(data));
        QFile plain(data + "/tremik");
        QVERIFY(plain.open(QIODevice::WriteOnly));
    }
    const EnvironmentValue homeValue("HOME", home);
    const EnvironmentValue dataValue("XDG_DATA_HOME", xdg);

    Game game;
    std::optional<ReadOnlyFolder> readOnly;
    if (!programWritable)
        readOnly.emplace(game.dir.path());

    // A Load with no saved game anywhere leaves every folder as it was.
    game.w().mnu_loadgame->trigger();
    QCOMPARE(game.services.boxes.shown.value(0).text, QString("There are no saved games"));
    QVERIFY(!QFileInfo(data + "/tremik").isDir() && !QFileInfo::exists(home + "/.local"));
    game.services.boxes.shown.clear();

    game.w().mnu_new->trigger();
    game.click(14);
    QCOMPARE(game.pieces(), kMoved);
    game.w().mnu_savegame->trigger();

    const QMap<QString, QString> files = {
        {"program", game.ini()},
        {"data", data + "/tremik/tremik.ini"},
        {"home", home + "/.local/share/tremik/tremik.ini"},
    };
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        QVERIFY2(QFileInfo(it.value()).isFile() == (it.key() == expected),
                 qPrintable(it.key() + ": " + it.value()));
    // The data folder is made only when the game saves there.
    if (expected == "program")
        QVERIFY(!QFileInfo::exists(data + "/tremik") && !QFileInfo::exists(home + "/.local"));

    QCOMPARE(game.services.boxes.shown.size(), 1);
    QCOMPARE(game.services.boxes.shown[0].text, expected == "nowhere"
                                                    ? QString("Your game could not be saved")
                                                    : QString("Your game has been saved"));

    // Load finds the same file: back to the deal, then the saved position again.
    game.w().mnu_new->trigger();
    game.services.boxes.shown.clear();
    game.w().mnu_loadgame->trigger();
    if (expected == "nowhere") {
        QCOMPARE(game.services.boxes.shown.value(0).text, QString("There are no saved games"));
        QCOMPARE(game.pieces(), kDealt);
    } else {
        QVERIFY(game.services.boxes.shown.isEmpty());
        QCOMPARE(game.pieces(), kMoved);
    }
}

QTEST_MAIN(TestSavedGamePlace)
#include "test_saved_game_place.moc"
