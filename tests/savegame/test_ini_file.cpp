// tests/savegame/test_ini_file.cpp: reading a key and editing one key in place.
#include <QTest>

#include "fixtures.h"
#include "savegame/ini_file.h"

// Data-driven tests of savegame::iniValue, which reads one key of section Location, and of
// savegame::iniWithValue, which returns the whole text with that key set to "9".
class TestIniFile : public QObject
{
    Q_OBJECT
private slots:
    void iniValue_data();
    void iniValue();
    void iniWithValue_data();
    void iniWithValue();
};

void TestIniFile::iniValue_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QByteArray>("value");  // in section Location

    // Piece 3 is in both Window and Location, and Piece 4 is only in Sound, so a lookup that
    // ignored sections would read "window" for Piece 3 and would find Piece 4.
    const QByteArray file = crlf("[Window]\nPiece 3=window\n\n[Location]\nPiece 0=15\n"
                                 "Piece 3=3\n\n[Sound]\nPiece 4=sound\n");
    QTest::newRow("key of the section") << file << QByteArray("Piece 3") << true
                                        << QByteArray("3");
    QTest::newRow("same key in other sections is not read") << file << QByteArray("Piece 4")
                                                            << false << QByteArray();
    // crlf gives every line a CR LF end, and the expected "3" shows the reader strips the CR
    // rather than keeping it in the value.
    QTest::newRow("no CR in the value") << crlf("[Location]\nPiece 3=3\n")
                                        << QByteArray("Piece 3") << true << QByteArray("3");
    QTest::newRow("LF-only file") << QByteArray("[Location]\nPiece 3=3\n")
                                  << QByteArray("Piece 3") << true << QByteArray("3");
    // The end of the text has to count as the end of the last line.
    QTest::newRow("last line without line end") << QByteArray("[Location]\r\nPiece 3=3")
                                                << QByteArray("Piece 3") << true
                                                << QByteArray("3");
    // Section and key names are compared without regard to case.
    QTest::newRow("case of section and key") << crlf("[LOCATION]\npiece 3=3\n")
                                             << QByteArray("Piece 3") << true
                                             << QByteArray("3");
    // Blanks and tabs are trimmed inside the brackets and around the key and the value; the next
    // row shows that blanks inside the value stay.
    QTest::newRow("blanks and tabs around header, key and value")
        << crlf(" [ Location ] \n \tPiece 3 \t=  3 \t\n") << QByteArray("Piece 3") << true
        << QByteArray("3");
    QTest::newRow("blanks inside the value kept") << crlf("[Location]\nPiece 3=1 2\n")
                                                  << QByteArray("Piece 3") << true
                                                  << QByteArray("1 2");
    QTest::newRow("quotes kept") << crlf("[Location]\nPiece 3=\"3\"\n")
                                 << QByteArray("Piece 3") << true << QByteArray("\"3\"");
    // Only the first '=' splits the line, so "a=b" is the whole value.
    QTest::newRow("value holding '='") << crlf("[Location]\nPiece 3=a=b\n")
                                       << QByteArray("Piece 3") << true << QByteArray("a=b");
    // An empty value still counts as found, so it differs from a missing key.
    QTest::newRow("empty value") << crlf("[Location]\nPiece 3=\n") << QByteArray("Piece 3")
                                 << true << QByteArray("");
    QTest::newRow("missing key") << file << QByteArray("Piece 7") << false << QByteArray();
    QTest::newRow("missing section") << crlf("[Other]\nPiece 3=3\n") << QByteArray("Piece 3")
                                     << false << QByteArray();
    QTest::newRow("empty text") << QByteArray() << QByteArray("Piece 3") << false
                                << QByteArray();
    // An entry before the first header belongs to no section.
    QTest::newRow("key before any section") << crlf("Piece 3=3\n[Location]\n")
                                            << QByteArray("Piece 3") << false << QByteArray();
    // Keys match as whole trimmed names, so "Piece3" is not "Piece 3".
    QTest::newRow("key and number without a blank differ")
        << crlf("[Location]\nPiece3=3\n") << QByteArray("Piece 3") << false << QByteArray();
    // Lines starting with ';' or '#', even after leading blanks, are comments.
    QTest::newRow("comments are not entries")
        << crlf("[Location]\n;Piece 3=1\n  # Piece 3=2\n") << QByteArray("Piece 3") << false
        << QByteArray();
    QTest::newRow("line without '=' is not an entry") << crlf("[Location]\nPiece 3\n")
                                                      << QByteArray("Piece 3") << false
                                                      << QByteArray();
    QTest::newRow("duplicate key: the first counts")
        << crlf("[Location]\nPiece 3=1\nPiece 3=2\n") << QByteArray("Piece 3") << true
        << QByteArray("1");
    // Only the first [Location] is searched, so Piece 3 in the second one is not found.
    QTest::newRow("duplicate section: the first counts")
        << crlf("[Location]\nPiece 0=1\n[Location]\nPiece 3=2\n") << QByteArray("Piece 3")
        << false << QByteArray();
}

// The value column is checked only when found is true; rows that are not found leave it empty.
void TestIniFile::iniValue()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, key);
    QFETCH(bool, found);
    QFETCH(QByteArray, value);
    // viewOf only points into the QByteArray buffers, which live through the call; the result owns
    // its own string.
    const std::optional<std::string> read =
        savegame::iniValue(viewOf(text), "Location", viewOf(key));
    QCOMPARE(read.has_value(), found);
    if (found)
        QCOMPARE(bytesOf(*read), value);
}

void TestIniFile::iniWithValue_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("key");  // set to "9" in section Location
    QTest::addColumn<QByteArray>("expected");

    // The note above the headers, the blank lines and the comments inside Location let each row
    // show which lines an edit leaves byte for byte.
    const QByteArray mixed = crlf("; kept by hand\n[Window]\nLeft=10\n\n[Location]\n"
                                  "Piece 0=15\n; a note\nPiece 3=3\nPiece 4=4\n; closing note\n"
                                  "\n[Sound]\nVolume=5\n");
    // Starting from empty text, the writer makes both the header and the entry, each ending in CR
    // LF.
    QTest::newRow("new file") << QByteArray() << QByteArray("Piece 0")
                              << crlf("[Location]\nPiece 0=9\n");
    QTest::newRow("key replaced in place, every other line kept")
        << mixed << QByteArray("Piece 3")
        << crlf("; kept by hand\n[Window]\nLeft=10\n\n[Location]\nPiece 0=15\n; a note\n"
                "Piece 3=9\nPiece 4=4\n; closing note\n\n[Sound]\nVolume=5\n");
    // A missing key goes right after the section's last entry, which puts it before "; closing
    // note" and the blank line rather than at the very end of the section.
    QTest::newRow("missing key after the section's last entry")
        << mixed << QByteArray("Piece 5")
        << crlf("; kept by hand\n[Window]\nLeft=10\n\n[Location]\nPiece 0=15\n; a note\n"
                "Piece 3=3\nPiece 4=4\nPiece 5=9\n; closing note\n\n[Sound]\nVolume=5\n");
    QTest::newRow("section without entries: key right after the header")
        << crlf("[Location]\n\n[Sound]\nVolume=5\n") << QByteArray("Piece 0")
        << crlf("[Location]\nPiece 0=9\n\n[Sound]\nVolume=5\n");
    // A missing section is added at the end after one blank line; the next row shows that no blank
    // line is added when the text already ends in one.
    QTest::newRow("missing section at the end, after a blank line")
        << crlf("[Sound]\nVolume=5\n") << QByteArray("Piece 0")
        << crlf("[Sound]\nVolume=5\n\n[Location]\nPiece 0=9\n");
    QTest::newRow("missing section after a blank last line: no second blank line")
        << crlf("[Sound]\nVolume=5\n\n") << QByteArray("Piece 0")
        << crlf("[Sound]\nVolume=5\n\n[Location]\nPiece 0=9\n");
    // A last line without a line end first gets CR LF, then the blank line and the new section.
    QTest::newRow("missing section, last line without line end")
        << QByteArray("[Sound]\r\nVolume=5") << QByteArray("Piece 0")
        << crlf("[Sound]\nVolume=5\n\n[Location]\nPiece 0=9\n");
    QTest::newRow("missing key, last line without line end")
        << QByteArray("[Location]\r\nPiece 0=15") << QByteArray("Piece 1")
        << crlf("[Location]\nPiece 0=15\nPiece 1=9\n");
    // Only the value changes, so a last line without a line end keeps none.
    QTest::newRow("replaced last line stays without line end")
        << QByteArray("[Location]\r\nPiece 0=15") << QByteArray("Piece 0")
        << QByteArray("[Location]\r\nPiece 0=9");
    // The header keeps its own spelling, but the replaced line is rewritten with the key as
    // passed.
    QTest::newRow("case differences: header kept, key written our way")
        << crlf("[location]\npiece 3=3\n") << QByteArray("Piece 3")
        << crlf("[location]\nPiece 3=9\n");
    // The replaced line is rewritten as key=value with no blanks.
    QTest::newRow("hand-edited blanks around key and value")
        << crlf("[Location]\n  Piece 3 = 3 \n") << QByteArray("Piece 3")
        << crlf("[Location]\nPiece 3=9\n");
    QTest::newRow("LF-only file: replaced line keeps LF")
        << QByteArray("[Location]\nPiece 3=3\n[Sound]\nVolume=5\n") << QByteArray("Piece 3")
        << QByteArray("[Location]\nPiece 3=9\n[Sound]\nVolume=5\n");
    // An added line always ends in CR LF, even in an LF-only file, so that file ends up with mixed
    // line ends.
    QTest::newRow("LF-only file: added line ends in CR LF, the rest kept")
        << QByteArray("[Location]\nPiece 3=3\n[Sound]\nVolume=5\n") << QByteArray("Piece 4")
        << QByteArray("[Location]\nPiece 3=3\nPiece 4=9\r\n[Sound]\nVolume=5\n");
    QTest::newRow("same key in another section left alone")
        << crlf("[Sound]\nPiece 3=3\n[Location]\nPiece 0=0\n") << QByteArray("Piece 3")
        << crlf("[Sound]\nPiece 3=3\n[Location]\nPiece 0=0\nPiece 3=9\n");
    // The section has no entries, only a comment, so the new line goes right after the header,
    // ahead of the comment.
    QTest::newRow("commented-out key is not replaced")
        << crlf("[Location]\n;Piece 3=3\n") << QByteArray("Piece 3")
        << crlf("[Location]\nPiece 3=9\n;Piece 3=3\n");
    QTest::newRow("duplicate key: the first is replaced")
        << crlf("[Location]\nPiece 3=1\nPiece 3=2\n") << QByteArray("Piece 3")
        << crlf("[Location]\nPiece 3=9\nPiece 3=2\n");
    // The first [Location] gets the key even though the second one already holds it, which matches
    // iniValue reading only the first section.
    QTest::newRow("duplicate section: the first gets the key")
        << crlf("[Location]\nPiece 0=1\n[Location]\nPiece 3=2\n") << QByteArray("Piece 3")
        << crlf("[Location]\nPiece 0=1\nPiece 3=9\n[Location]\nPiece 3=2\n");
}

void TestIniFile::iniWithValue()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, expected);
    const std::string written =
        savegame::iniWithValue(viewOf(text), "Location", viewOf(key), "9");
    QCOMPARE(bytesOf(written), expected);
    // Whatever the edit, the key now reads back as written.
    const std::optional<std::string> readBack =
        savegame::iniValue(written, "Location", viewOf(key));
    // value_or puts "(missing)" in place of an absent key, so the compare fails with a readable
    // value instead of value() throwing.
    QCOMPARE(bytesOf(readBack.value_or("(missing)")), QByteArray("9"));
}

// QTEST_GUILESS_MAIN makes main with a QCoreApplication, and the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestIniFile)
#include "test_ini_file.moc"
