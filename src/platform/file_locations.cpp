// platform/file_locations.cpp: the program folder and the player's data folder.
#include "platform/file_locations.h"

#include "platform/services.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {
QString joined(const QString &folder, const QString &name)
{
    // The root folder already ends in its separator.
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}
} // namespace

QString programFile(const QString &name)
{
    return joined(desktop().programFolder(), name);
}

bool isWritableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    // isWritable() asks the system (permissions, access lists, read-only mounts),
    // which lets root write anything; the owner's write bit is the mark an
    // installation sets.
    return info.isDir() && info.isWritable() && info.permission(QFile::WriteOwner);
}

QString dataFolder()
{
    // XDG's rule for base folders: a relative value is invalid and ignored.
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return joined(QDir::cleanPath(base), QStringLiteral("tremik"));
}

QString playerFile(const QString &name)
{
    const QString folder = desktop().programFolder();
    return isWritableFolder(folder) ? joined(folder, name) : joined(dataFolder(), name);
}

bool makeFolderFor(const QString &path)
{
    return QDir().mkpath(QFileInfo(path).path());
}

} // namespace platform
