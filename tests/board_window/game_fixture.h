// tests/board_window/game_fixture.h: a board window over fake desktop services and
// a program folder of its own.
#pragma once

#include "board_window/frm_brd.h"
#include "board_window/pacer.h"
#include "board_window/spot_image.h"
#include "boards.h"
#include "fakes/fakes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

inline const QByteArray kClickBytes = QByteArrayLiteral("RIFF click stand-in");

struct Game {
    // Paced work (the load's pauses, Solve's beat) runs at full speed unless a test sets
    // the pace itself.
    explicit Game(double dpi = 96, const QByteArray &click = kClickBytes)
    {
        pacer::setScale(0);
        services.desktop.dpi = dpi;
        services.desktop.folder = dir.path();
        QDir(dir.path()).mkdir("SOUND");
        if (!click.isNull()) {
            QFile file(dir.filePath("SOUND/CLICK.WAV"));
            file.open(QIODevice::WriteOnly);
            file.write(click);
        }
        window = std::make_unique<frm_brd>();
    }

    frm_brd &w() { return *window; }
    QString ini() const { return dir.filePath("tremik.ini"); }
    QString pieces() { return piecesOf(window->board()); }

    // Which piece picture each spot shows, by identity with img_piece; -1 for none.
    QString shownPictures()
    {
        QStringList parts;
        for (SpotImage *spot : window->img_brdarray) {
            int shown = -1;
            for (int n = 0; n < engine::kSpots; ++n)
                if (spot->picture() == &window->img_piece[n])
                    shown = n;
            parts << QString::number(shown);
        }
        return parts.join(' ');
    }

    void click(int spot) { window->img_brdarray_Click(std::int16_t(spot)); }

    // Writes tremik.ini as Save would: section Location, Piece 0..Piece 15 from a
    // one-line board ("0 1 2 ..."), CR LF line ends.
    void writeSavedGame(const QString &pieces)
    {
        const QStringList values = pieces.split(' ');
        QByteArray text = "[Location]\r\n";
        for (int k = 0; k < values.size(); ++k)
            text += QString("Piece %1=%2\r\n").arg(k).arg(values[k]).toLatin1();
        QFile file(ini());
        file.open(QIODevice::WriteOnly);
        file.write(text);
    }

    fakes::FakeServices services;
    QTemporaryDir dir;
    std::unique_ptr<frm_brd> window;
};

// Points XDG_CONFIG_HOME at a folder of the test's own for its lifetime.
struct ConfigHome {
    ConfigHome() : previous(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
        QDir(dir.path()).mkpath("tremik");
    }
    ~ConfigHome() { qputenv("XDG_CONFIG_HOME", previous); }
    QString file() const { return dir.filePath("tremik/tremik.conf"); }
    QTemporaryDir dir;
    QByteArray previous;
};

// Runs action once a modal window is up, for code that shows one with exec().
// Record what you need inside and check it after exec() has returned: a failed
// check inside would leave the window open.
inline void whenModal(QObject *context, std::function<void(QWidget *)> action)
{
    auto *poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, context, [poll, action] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            action(modal);
        }
    });
    poll->start(5);
}
