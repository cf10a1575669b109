// savegame/saved_game_file.cpp: file access for tremik.ini through Qt.
#include "savegame/saved_game_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>
#include <string_view>

namespace savegame {
namespace {
std::optional<QByteArray> readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

std::string_view viewOf(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}
} // namespace

FileCheck checkFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return FileCheck::NotFound;
    QFile file(path);
    // QFile refuses to open a folder, which is what we want here.
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        return FileCheck::Unreadable;
    return FileCheck::Exists;
}

bool writeSavedGame(const QString &path, const Pieces &pieces)
{
    const QFileInfo info(path);
    std::string text;
    if (info.exists()) {
        // The rename below would replace a read-only file, so honour the mark here.
        // isWritable() asks the system, which lets root write anything; the owner's
        // write bit is the mark the player set.
        if (info.isDir() || !info.isWritable() || !info.permission(QFile::WriteOwner))
            return false;
        const std::optional<QByteArray> old = readAll(path);
        if (!old)
            return false;
        text = viewOf(*old);
    }
    const std::string updated = withPieces(text, pieces);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(updated.data(), qint64(updated.size())) != qint64(updated.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool readSavedGame(const QString &path, Pieces &loaded)
{
    const std::optional<QByteArray> bytes = readAll(path);
    if (!bytes)
        return false;
    readPieces(viewOf(*bytes), loaded);
    return true;
}
} // namespace savegame
