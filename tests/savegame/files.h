// tests/savegame/files.h: writing and looking at the files of a test's temporary folder.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

inline QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

inline bool runningAsRoot()
{
    return geteuid() == 0;
}

// Puts permissions back when a test ends, so QTemporaryDir can clean up.
struct PermissionsBack {
    QString path;
    QFile::Permissions permissions;
    ~PermissionsBack() { QFile::setPermissions(path, permissions); }
};

// What lies at the saved game's path in a row: "missing", "file" (with the row's bytes),
// "folder" or "fifo".
inline void makeAt(const QString &path, const QString &what, const QByteArray &bytes)
{
    if (what == "file")
        writeFile(path, bytes);
    else if (what == "folder")
        QVERIFY(QDir().mkdir(path));
    else if (what == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
}

// What a test can see of the path without opening it: type, size, bytes of a file.
inline QString stateOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return "missing";
    if (info.isDir())
        return "folder " + entriesOf(path).join(',');
    if (!info.isFile())
        return "special";
    return "file " + QString::fromLatin1(fileBytes(path).toBase64());
}
