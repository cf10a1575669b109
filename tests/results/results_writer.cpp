// tests/results/results_writer.cpp: a game's win, many times over, from a process of its
// own: results_writer PATH COUNT records COUNT wins on the deal in PATH. Two of them at
// once show whether wins of games running side by side are all counted.
#include "results/results_file.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int count = QByteArray(argv[2]).toInt();
    for (int i = 0; i < count; ++i) {
        results::Win win;
        win.kind = results::Kind::Deal;
        win.moves = 81 + i;
        win.par = 81;
        if (!results::recordWin(path, win).saved)
            return 1;
    }
    return 0;
}
