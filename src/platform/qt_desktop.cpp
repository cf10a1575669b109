// platform/qt_desktop.cpp: the real desktop services on Qt.
#include "platform/qt_desktop.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <optional>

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

namespace {
// A standard icon of a style, fetched from it on first use.
class DeferredIcon final : public QIconEngine
{
public:
    DeferredIcon(const QStyle *style, QStyle::StandardPixmap which)
        : m_style(style), m_which(which)
    {
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
               QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QIconEngine *clone() const override { return new DeferredIcon(m_style, m_which); }

private:
    const QIcon &icon()
    {
        if (!m_icon)
            m_icon = m_style->standardIcon(m_which);
        return *m_icon;
    }
    const QStyle *m_style;
    QStyle::StandardPixmap m_which;
    std::optional<QIcon> m_icon;
};

class DesktopStyle final : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option,
                       const QWidget *widget) const override
    {
        if (which == SP_ToolBarHorizontalExtensionButton
            || which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new DeferredIcon(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};
} // namespace

void useDesktopStyle()
{
    // No base given: the proxy makes the style the desktop would have had.
    QApplication::setStyle(new DesktopStyle);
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
