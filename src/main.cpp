// main.cpp: builds the desktop services and the board window, then runs the game.
#include "board_window/frm_brd.h"
#include "platform/qt_desktop.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tremik"));

    platform::RealServices services;
    platform::install(services.services());

    frm_brd board;
    if (board.refused() || services.desktop.ended())
        return 0;
    board.show();
    return QApplication::exec();
}
