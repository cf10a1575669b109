// options/options.cpp: tremik.conf through QSettings, opened only once it is known to be a
// small regular file.
#include "options/options.h"

#include "platform/regular_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>

#include <array>
#include <optional>

namespace options {
namespace {
const QString kGroup = QStringLiteral("options");
const QString kSound = QStringLiteral("sound");
const QString kAnimate = QStringLiteral("animate_moves");
const QString kMoveCount = QStringLiteral("show_move_count");
const QString kDistance = QStringLiteral("show_distance");
const QString kBoardSize = QStringLiteral("board_size");

// The board sizes as tremik.conf spells them, in the order of BoardSize.
const std::array<QLatin1String, 3> kSizeNames = {
    QLatin1String("normal"), QLatin1String("large"), QLatin1String("huge")};

// The key's text, trimmed and lower-cased, so " TRUE " reads as true; an absent key or any other
// word gives nullopt, and the caller keeps that option's default.
std::optional<bool> flag(const QSettings &settings, const QString &key)
{
    const QString value = settings.value(key).toString().trimmed().toLower();
    if (value == QLatin1String("true"))
        return true;
    if (value == QLatin1String("false"))
        return false;
    return std::nullopt;
}

// A name's index in kSizeNames is the enum's value: " Large " becomes "large", index 1,
// BoardSize::Large.
std::optional<BoardSize> boardSize(const QSettings &settings)
{
    const QString value = settings.value(kBoardSize).toString().trimmed().toLower();
    for (std::size_t k = 0; k < kSizeNames.size(); ++k) {
        if (value == kSizeNames[k])
            return BoardSize(k);
    }
    return std::nullopt;
}

// Sorts the file out before QSettings ever opens it: the opener's errors give Missing or Unusable,
// a size over kMaxFileBytes or one fstat cannot report gives Unusable, and only the bytes actually
// read are checked as text.
FileState probe(const QString &path)
{
    const QByteArray local = QFile::encodeName(path);
    const platform::RegularFile file = platform::openRegularFile(local.constData(), O_RDONLY);
    switch (file.error) {
    case platform::OpenError::None:
        break;
    case platform::OpenError::NotFound:
        return FileState::Missing;
    case platform::OpenError::NotRegular:
    case platform::OpenError::Failed:
        return FileState::Unusable;
    }
    struct stat status {};
    // A failed fstat counts as not small, so the file is reported Unusable.
    const bool small = ::fstat(file.fd, &status) == 0 && status.st_size <= kMaxFileBytes;
    QByteArray bytes;
    if (small) {
        bytes.resize(qsizetype(status.st_size));
        qsizetype got = 0;
        // Reads until the buffer is full, retrying after a signal and stopping at end of file or
        // an error; the truncate keeps only what arrived, so a file that shrank meanwhile is
        // checked as it was read.
        while (got < bytes.size()) {
            const ssize_t n = ::read(file.fd, bytes.data() + got, size_t(bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        bytes.truncate(got);
    }
    ::close(file.fd);
    if (!small)
        return FileState::Unusable;
    // Settings are text: a NUL byte or bytes that are no UTF-8 mean some other file.
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)QString(utf8.decode(bytes));
    if (bytes.contains('\0') || utf8.hasError())
        return FileState::Damaged;
    return FileState::Read;
}
} // namespace

QString filePath()
{
    // XDG's rule for base folders: a relative value is invalid and ignored.
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/tremik/tremik.conf");
}

// Each option falls back to its own default, so a file holding only sound=false changes sound
// alone; anything but Read, or a QSettings error (then marked Damaged), leaves every default.
ReadResult read(const QString &path)
{
    ReadResult result;
    result.state = probe(path);
    if (result.state != FileState::Read)
        return result;
    QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        result.state = FileState::Damaged;
        return result;
    }
    settings.beginGroup(kGroup);
    Options &o = result.options;
    o.sound = flag(settings, kSound).value_or(o.sound);
    o.animate = flag(settings, kAnimate).value_or(o.animate);
    o.showMoveCount = flag(settings, kMoveCount).value_or(o.showMoveCount);
    o.showDistance = flag(settings, kDistance).value_or(o.showDistance);
    o.boardSize = boardSize(settings).value_or(o.boardSize);
    return result;
}

// Probes afresh at write time: an Unusable file is refused, and a Read or Missing file is opened
// in place so QSettings keeps the keys it does not know.
bool write(const QString &path, const Options &options)
{
    const FileState state = probe(path);
    if (state == FileState::Unusable)
        return false;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // A damaged file is replaced rather than merged into.
    if (state == FileState::Damaged)
        QFile::remove(path);
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(kGroup);
    settings.setValue(kSound, options.sound);
    settings.setValue(kAnimate, options.animate);
    settings.setValue(kMoveCount, options.showMoveCount);
    settings.setValue(kDistance, options.showDistance);
    // The enum's value indexes kSizeNames: Huge is 2, written as "huge", the same spelling
    // boardSize reads back.
    settings.setValue(kBoardSize, QString(kSizeNames[std::size_t(options.boardSize)]));
    settings.endGroup();
    // Flushes now, so the status returned reflects whether the file was actually written.
    settings.sync();
    return settings.status() == QSettings::NoError;
}
} // namespace options
