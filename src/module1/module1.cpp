// module1/module1.cpp: PlayWaveData, WaitSeconds and ReadWholeFile.
#include "module1/module1.h"

#include "platform/services.h"
#include "platform/regular_file.h"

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
    // creates a missing file, empty, as opening for byte access always has. Only a
    // regular file is read: a FIFO would block start-up for good, a device never end.
    const QByteArray name = QFile::encodeName(path);
    const platform::RegularFile opened = platform::openForByteAccess(name.constData());
    if (opened.error != platform::OpenError::None)
        return kFailure;
    QFile file;
    if (!file.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.fd);
        return kFailure;
    }
    char buffer[1024];
    for (;;) {
        const qint64 n = file.read(buffer, sizeof buffer);
        if (n < 0) {
            contents.clear();
            return kFailure;
        }
        if (n == 0)
            break;
        contents.append(buffer, n);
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
