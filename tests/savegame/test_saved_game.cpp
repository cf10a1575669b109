// tests/savegame/test_saved_game.cpp: value conversion and the sixteen keys as text.
#include <QTest>

#include "fixtures.h"
#include "pieces.h"
#include "savegame/saved_game.h"

class TestSavedGame : public QObject
{
    Q_OBJECT
private slots:
    void parsePieceValue_data();
    void parsePieceValue();
    void readPieces_data();
    void readPieces();
    void withPieces_data();
    void withPieces();
    void withPiecesReadsBack_data();
    void withPiecesReadsBack();
};

// Each row gives a text, whether parsePieceValue is expected to accept it, and the number it
// should give. Rows that must fail carry 0, which the test never compares. Rounding is half to
// even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2, while any fraction past the half rounds away
// from the whole, so 2.5000001 gives 3.
void TestSavedGame::parsePieceValue_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<int>("number");

    // yes and no only shorten the rows; no always pairs false with 0.
    const auto yes = [](const char *name, const QByteArray &value, int number) {
        QTest::newRow(name) << value << true << number;
    };
    const auto no = [](const char *name, const QByteArray &value) {
        QTest::newRow(name) << value << false << 0;
    };
    yes("plain", "12", 12);
    yes("blanks around", " 12 ", 12);
    yes("tabs around", "\t12\t", 12);
    yes("minus one", "-1", -1);
    yes("plus sign", "+7", 7);
    yes("leading zeros", "0000000015", 15);
    yes("half to even, down", "2.5", 2);
    yes("half to even, up", "3.5", 4);
    yes("negative half to even", "-2.5", -2);
    yes("zero and a half", "0.5", 0);
    yes("just above a half", "2.5000001", 3);
    yes("just below a half", "3.4999999", 3);
    yes("point without fraction", "5.", 5);
    yes("fraction without whole", ".6", 1);
    yes("largest", "32767", 32767);
    yes("smallest", "-32768", -32768);
    // The range check comes after rounding. 32767.4 rounds to 32767, which fits. 32767.5 rounds to
    // the even 32768, which does not. -32768.5 rounds to the even -32768, which fits.
    yes("rounds down into range", "32767.4", 32767);
    yes("half rounds to even inside range", "-32768.5", -32768);
    no("one too large", "32768");
    no("one too small", "-32769");
    no("rounds up out of range", "32767.5");
    no("far too large", "123456789");
    no("letters", "abc");
    no("empty", "");
    no("only blanks", "   ");
    no("missing key's default", "NONE");
    no("exponent", "1e1");
    no("comma as decimal separator", "2,5");
    no("quoted", "\"3\"");
    no("blank after the sign", "- 5");
    no("two signs", "--5");
    no("sign alone", "+");
    no("point alone", ".");
    no("hexadecimal", "0x10");
    no("trailing letters", "12abc");
    no("blank inside", "1 2");
    // A 50-character buffer keeps 49 characters: the cut comes before the conversion.
    yes("60 characters, number past the cut", QByteArray(57, '0') + "123", 0);
    // 48 blanks, "12" and 10 blanks: the first 49 characters end after the "1", so the value is 1.
    yes("60 characters, number cut in half", QByteArray(48, ' ') + "12" + QByteArray(10, ' '), 1);
    // The cut leaves "7" and 48 zeros, still far above 32767, so nothing converts.
    no("60 characters, cut leaves a huge number", "7" + QByteArray(59, '0'));
    yes("49 characters kept whole", QByteArray(47, ' ') + "12", 12);
    // The explicit length 3 keeps the NUL inside the QByteArray; conversion stops at it, so only
    // "3" counts.
    yes("NUL ends the text", QByteArray("3\0" "4", 3), 3);
}

// The parsed number is read only when the row expects a value, so rows that must fail never
// dereference the empty optional.
void TestSavedGame::parsePieceValue()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, converts);
    QFETCH(int, number);
    const std::optional<std::int16_t> parsed = savegame::parsePieceValue(viewOf(value));
    QCOMPARE(parsed.has_value(), converts);
    if (converts)
        QCOMPARE(int(*parsed), number);
}

// readPieces writes only the spots whose key is present and converts. Every other spot keeps what
// the position held before the call, which is why each row names a starting position.
void TestSavedGame::readPieces_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("before");  // loaded_piece of spots 0..15
    QTest::addColumn<QString>("after");

    const QString zeros = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
    QByteArray withoutSeven = newGameFile();
    // The CRLF goes with the line, so the key is gone entirely rather than left as an empty line.
    withoutSeven.replace("Piece 7=7\r\n", "");
    QTest::newRow("the saved new game") << newGameFile() << zeros << kDealt;
    QTest::newRow("first load, Piece 7 missing: spot 7 keeps 0")
        << withoutSeven << zeros << "15 1 2 3 4 5 6 0 8 9 10 11 12 13 14 0";
    QTest::newRow("later load, Piece 7 missing: spot 7 keeps the earlier value")
        << withoutSeven << kSolved << "15 1 2 3 4 5 6 7 8 9 10 11 12 13 14 0";

    // Traced against kSolved: "abc", 32768 and an empty value keep the earlier 1, 2 and 3. " 2.5 "
    // is trimmed and rounds to 2, and 16 is accepted, because readPieces takes any value that
    // converts.
    QByteArray bad = newGameFile();
    bad.replace("Piece 1=1", "Piece 1=abc");
    bad.replace("Piece 2=2", "Piece 2=32768");
    bad.replace("Piece 3=3", "Piece 3=");
    bad.replace("Piece 4=4", "Piece 4= 2.5 ");
    bad.replace("Piece 5=5", "Piece 5=16");
    QTest::newRow("values that do not convert keep the earlier value")
        << bad << kSolved << "15 1 2 3 2 16 6 7 8 9 10 11 12 13 14 0";
    // Piece 0 here lies in another section, so it is not read.
    QTest::newRow("no Location section: nothing changes")
        << crlf("[Other]\nPiece 0=3\n") << kSolved << kSolved;
    QTest::newRow("empty file: nothing changes") << QByteArray() << kDealt << kDealt;
    // A byte-order mark is skipped only at the very start. Once another line comes first, the mark
    // becomes part of the header text, that header is no longer [Location], and the zeros stay.
    QTest::newRow("UTF-8 byte-order mark before the header is skipped")
        << kByteOrderMark + newGameFile() << zeros << kDealt;
    QTest::newRow("a byte-order mark later in the text is text")
        << crlf("[Other]\n") + kByteOrderMark + newGameFile() << zeros << zeros;
}

void TestSavedGame::readPieces()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, before);
    QFETCH(QString, after);
    engine::Position loaded = positionFromLine(before);
    savegame::readPieces(viewOf(text), loaded);
    QCOMPARE(lineOf(loaded), after);
}

// Each row compares the whole text that withPieces returns, byte for byte, so spacing and line
// ends count as well as values.
void TestSavedGame::withPieces_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("pieces");
    QTest::addColumn<QByteArray>("expected");

    // This is the section written for kNeverDealt: the header, then sixteen keys in spot order,
    // each -1, with CRLF line ends.
    QByteArray neverDealt = "[Location]\r\n";
    for (int spot = 0; spot < 16; ++spot)
        neverDealt += "Piece " + QByteArray::number(spot) + "=-1\r\n";
    QTest::newRow("right after New Game, no file before") << QByteArray() << kDealt
                                                           << newGameFile();
    QTest::newRow("never dealt: sixteen -1") << QByteArray() << kNeverDealt << neverDealt;

    // The comment, the other sections and the blank lines on both sides must come back unchanged
    // around the replaced values.
    const QByteArray before = crlf("; settings\n[Window]\nLeft=1\n\n");
    const QByteArray after = crlf("\n[Sound]\nOn=1\n");
    QByteArray solvedFile = newGameFile();
    solvedFile.replace("Piece 0=15", "Piece 0=0");
    solvedFile.replace("Piece 15=0", "Piece 15=15");
    QTest::newRow("existing file: values replaced in place, other sections kept")
        << before + newGameFile() + after << kSolved << before + solvedFile + after;
    QTest::newRow("saving the same board again changes nothing")
        << newGameFile() << kDealt << newGameFile();
    // When no Location section exists, one blank line separates the old text from the appended
    // section.
    QTest::newRow("other sections only: Location appended")
        << crlf("[Window]\nLeft=1\n") << kDealt << crlf("[Window]\nLeft=1\n\n") + newGameFile();
    QTest::newRow("byte-order mark kept in front, values replaced in place")
        << kByteOrderMark + newGameFile() << kSolved << kByteOrderMark + solvedFile;
    // A text holding only the mark is handled like an empty one, except that the mark stays in
    // front.
    QTest::newRow("byte-order mark alone: kept, then a new section")
        << kByteOrderMark << kDealt << kByteOrderMark + newGameFile();
}

void TestSavedGame::withPieces()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, pieces);
    QFETCH(QByteArray, expected);
    QCOMPARE(bytesOf(savegame::withPieces(viewOf(text), positionFromLine(pieces))), expected);
}

// The extremes include both int16 limits, -1, and values outside 0..15, so the round trip is
// checked beyond ordinary boards.
void TestSavedGame::withPiecesReadsBack_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("pieces");

    const QString extremes = "-32768 32767 -1 0 16 100 -5 7 8 9 10 11 12 13 14 15";
    QTest::newRow("new file") << QByteArray() << extremes;
    // The input has a spaced lower-case header, a key with a bad value, a commented key, a key
    // without '=', a second Location section and a key in another section. Whatever withPieces
    // does with them, reading its result must give back exactly the pieces written.
    QTest::newRow("hand-edited file with odd lines")
        << QByteArray("  [ location ]\n piece 0 = abc\npiece 0=2\n;Piece 1=1\nPiece 3\n"
                      "[Location]\nPiece 4=4\n[Other]\nPiece 5=5")
        << extremes;
}

void TestSavedGame::withPiecesReadsBack()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, pieces);
    engine::Position loaded{};
    // The text goes straight from withPieces to readPieces, with no file in between; loaded starts
    // all zero.
    savegame::readPieces(savegame::withPieces(viewOf(text), positionFromLine(pieces)), loaded);
    QCOMPARE(lineOf(loaded), pieces);
}

QTEST_GUILESS_MAIN(TestSavedGame)
#include "test_saved_game.moc"
