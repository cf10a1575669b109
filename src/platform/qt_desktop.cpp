// platform/qt_desktop.cpp: the real desktop services on Qt.
#include "platform/qt_desktop.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace platform {

double QtDesktop::logicalDpiX(const QWidget &window) const
{
    const QScreen *screen = window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

QString QtDesktop::programFolder() const
{
    // applicationDirPath resolves the /proc/self/exe link, so a symlink to the
    // program (an installed bin/tremik) still finds the real folder.
    const QString folder = QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath();
    return QDir::fromNativeSeparators(folder);
}

void QtDesktop::endProgram()
{
    m_ended = true;
    // Every running event loop, modal window and wait returns at once; nothing
    // asks, nothing is saved.
    QCoreApplication::exit(0);
}

namespace {
QMessageBox::Icon toQt(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

void QtMessageBoxes::show(QWidget *parent, const QString &text, const QString &title, Icon icon)
{
    QMessageBox box(toQt(icon), title, text, QMessageBox::Ok, parent);
    // The default style puts an icon on the OK button; these boxes show their
    // text and a plain OK, nothing more.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.exec();
}

void XdgOpener::open(const QString &address, std::function<void()> onFailure)
{
    auto *process = new QProcess;
    process->setProgram(QStringLiteral("xdg-open"));
    process->setArguments({address});
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, onFailure](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             onFailure();
                             process->deleteLater();
                         }
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [process, onFailure](int exitCode, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || exitCode != 0)
                             onFailure();
                         process->deleteLater();
                     });
    process->start();
}

} // namespace platform
