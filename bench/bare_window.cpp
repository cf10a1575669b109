// bench/bare_window.cpp: the yardstick for start-up: a bare Qt window with a menu
// bar over a 682 x 542 client area, nothing drawn, nothing read.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.menuBar()->addMenu(QStringLiteral("&File"));
    auto *client = new QWidget;
    client->setFixedSize(682, 542);
    window.setCentralWidget(client);
    window.show();
    return QApplication::exec();
}
