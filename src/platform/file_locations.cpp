// platform/file_locations.cpp: the program folder and the player's data folder.
#include "platform/file_locations.h"

#include "platform/services.h"

#include <QDir>
#include <QFile>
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

bool isInstalledCopy()
{
    // Through the regular-file opener: a FIFO or a folder of that name is no marker, and
    // looking never waits.
    const QByteArray marker = QFile::encodeName(programFile(QString::fromLatin1(kInstalledMarker)));
    const RegularFile opened = openRegularFile(marker.constData(), O_RDONLY);
    if (opened.error != OpenError::None)
        return false;
    ::close(opened.fd);
    return true;
}

MissingFile missingProgramFiles()
{
    return isInstalledCopy() ? MissingFile::Leave : MissingFile::Create;
}

QString playerFile(const QString &name)
{
    const QString folder = desktop().programFolder();
    // Root may write into an installed folder, and the saved game left there would belong
    // to no package: an installed copy keeps it in the data folder for everyone.
    if (isInstalledCopy() || !isWritableFolder(folder))
        return joined(dataFolder(), name);
    return joined(folder, name);
}

bool makeFolderFor(const QString &path)
{
    return QDir().mkpath(QFileInfo(path).path());
}

} // namespace platform
