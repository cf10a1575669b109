// module1/module1.cpp: PlayWaveData, WaitSeconds and ReadWholeFile.
#include "module1/module1.h"

#include "platform/file_locations.h"
#include "platform/regular_file.h"
#include "platform/services.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <chrono>
#include <cmath>

namespace Module1 {

void PlayWaveData(const QByteArray &image)
{
    if (image.isEmpty())
        return;
    platform::sound().playImage(image);
}

void WaitSeconds(float seconds)
{
    if (!(seconds > 0))
        return;
    // A nested loop sleeps until the next event or the timer; the timer runs on
    // the monotonic clock, so a wait across midnight ends on time.
    QEventLoop loop;
    const auto ms = std::chrono::milliseconds(std::llround(double(seconds) * 1000.0));
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

std::int16_t ReadWholeFile(const QString &path, QByteArray &contents)
{
    contents.clear();
    // Read-write where the file and folder allow it, else read-only: the first
    // creates a missing file, empty, as opening for byte access always has, except in an
    // installed copy, which never writes into its folder. Only a regular file is read: a
    // FIFO would block start-up for good, a device never end.
    const QByteArray name = QFile::encodeName(path);
    const platform::RegularFile opened =
        platform::openForByteAccess(name.constData(), platform::missingProgramFiles());
    if (opened.error != platform::OpenError::None)
        return kFailure;
    // A file over the limit is not read: a sparse gigabyte would hold up the window for
    // seconds and stay in memory for the whole game.
    const bool read = platform::fileSize(opened.fd) <= off_t(kWholeFileLimit)
                      && platform::readAtMost(opened.fd, kWholeFileLimit, contents)
                      && std::size_t(contents.size()) <= kWholeFileLimit;
    ::close(opened.fd);
    if (!read) {
        contents.clear();
        return kFailure;
    }
    qsizetype first = 0, last = contents.size();
    while (first < last && contents[first] == ' ')
        ++first;
    while (last > first && contents[last - 1] == ' ')
        --last;
    contents = contents.mid(first, last - first);
    return kSuccess;
}

} // namespace Module1
