// tests/savegame/fixtures.h: small INI texts for the saved-game tests.
#pragma once

#include <QByteArray>

#include <string>
#include <string_view>

// Fixtures are written with "\n" and turned into the CR LF lines the game writes.
inline QByteArray crlf(const char *lines)
{
    QByteArray text(lines);
    text.replace("\n", "\r\n");
    return text;
}

inline std::string_view viewOf(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

inline QByteArray bytesOf(const std::string &text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

// What some editors put in front of a UTF-8 text.
inline const QByteArray kByteOrderMark = "\xEF\xBB\xBF";

// The file saved right after New Game into a folder without one.
inline QByteArray newGameFile()
{
    return crlf("[Location]\n"
                "Piece 0=15\nPiece 1=1\nPiece 2=2\nPiece 3=3\nPiece 4=4\nPiece 5=5\n"
                "Piece 6=6\nPiece 7=7\nPiece 8=8\nPiece 9=9\nPiece 10=10\nPiece 11=11\n"
                "Piece 12=12\nPiece 13=13\nPiece 14=14\nPiece 15=0\n");
}
