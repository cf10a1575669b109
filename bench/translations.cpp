// bench/translations.cpp: what choosing the language costs at start-up.
//   bench_translations [locale]   (default: the system's, from LANG and the rest)
// Prints the time of the first call, as main makes it in a fresh process (the game's
// .qm found among the resources and Qt's read from disk), and the median of later
// calls for the same locale.
#include "platform/translations.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QLocale locale = argc > 1 ? QLocale(QString::fromLocal8Bit(argv[1])) : QLocale::system();
    QElapsedTimer timer;
    timer.start();
    const bool found = platform::useLanguage(locale);
    const qint64 first = timer.nsecsElapsed();
    std::vector<qint64> later;
    for (int i = 0; i < 201; ++i) {
        timer.restart();
        platform::useLanguage(locale);
        later.push_back(timer.nsecsElapsed());
    }
    std::nth_element(later.begin(), later.begin() + 100, later.end());
    std::printf("%s: %s; first call %.3f ms, later calls %.3f ms (median)\n",
                qPrintable(locale.name()), found ? "translated" : "English", first / 1e6,
                later[100] / 1e6);
    return 0;
}
