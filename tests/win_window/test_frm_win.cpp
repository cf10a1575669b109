// tests/win_window/test_frm_win.cpp: the win window's size, places, look and applause.
#include "fakes/fakes.h"
#include "win_window/frm_win.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

class TestFrmWin : public QObject
{
    Q_OBJECT
private slots:
    void layout();
    void centredOnTheWholeScreen();
    void applauseAsItComesUp();
    void okClosesAtOnce();
};

void TestFrmWin::layout()
{
    fakes::FakeServices services;
    frm_win win;
    QCOMPARE(win.size(), QSize(416, 216));
    QCOMPARE(win.minimumSize(), win.maximumSize());
    QVERIFY(win.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(win.isModal());
    QCOMPARE(win.btn_OK->geometry(), QRect(282, 165, 87, 29));
    QCOMPARE(win.btn_OK->text(), QString("OK"));
    QCOMPARE(win.lbl_win->geometry(), QRect(40, 102, 183, 52));
    QCOMPARE(win.lbl_win->text(), QString("You have solved the Tremik Puzzle."));
    QVERIFY(win.lbl_win->wordWrap());
    QVERIFY(win.lbl_win->alignment() & Qt::AlignHCenter);
    QVERIFY(win.lbl_win->font().bold());
    QCOMPARE(win.lbl_win->font().pointSize(), 12);
    // The text wraps inside its box and stays whole: two lines fit in 52 pixels.
    const QFontMetrics metrics(win.lbl_win->font());
    const QRect needed = metrics.boundingRect(QRect(0, 0, 183, 1000), Qt::TextWordWrap,
                                              win.lbl_win->text());
    QVERIFY2(needed.height() <= 52 && needed.width() <= 183,
             qPrintable(QString("%1 x %2").arg(needed.width()).arg(needed.height())));
    QVERIFY(needed.height() > metrics.height());  // it does not fit on one line

    // White text on the blue panel, under the words across the top.
    win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win));
    const QImage shot = win.grab().toImage();
    int white = 0;
    for (int y = 102; y < 154; ++y)
        for (int x = 40; x < 223; ++x)
            white += shot.pixelColor(x, y).lightness() > 240 ? 1 : 0;
    QVERIFY2(white > 100, qPrintable(QString::number(white)));
    const QColor panel = shot.pixelColor(30, 160);
    QVERIFY2(qAbs(panel.red() - 85) < 12 && qAbs(panel.green() - 113) < 12
                 && qAbs(panel.blue() - 151) < 12,
             qPrintable(panel.name()));
}

void TestFrmWin::centredOnTheWholeScreen()
{
    fakes::FakeServices services;
    frm_win win;
    win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win));
    const QRect screen = win.screen()->geometry();
    // No frame around this window: the client area is the whole window.
    QCOMPARE(win.frameGeometry().center(), win.geometry().center());
    QVERIFY(qAbs(win.geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(win.geometry().center().y() - screen.center().y()) <= 1);
}

void TestFrmWin::applauseAsItComesUp()
{
    fakes::FakeServices services;
    services.desktop.folder = "/games/tremik";
    for (int showing = 1; showing <= 2; ++showing) {  // a later win applauds again
        frm_win win;
        QVERIFY(services.sound.files.size() == showing - 1);  // not before it comes up
        QTimer::singleShot(0, &win, [&win] { win.btn_OK->click(); });
        win.exec();
        QCOMPARE(services.sound.files.size(), showing);
        QCOMPARE(services.sound.files.last(), QString("/games/tremik/SOUND/APPLAUS.WAV"));
    }
}

void TestFrmWin::okClosesAtOnce()
{
    fakes::FakeServices services;
    frm_win win;
    bool escapeClosed = true, keyClosed = false;
    QTimer::singleShot(0, &win, [&] {
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : &win;
        QTest::keyClick(focus, Qt::Key_Escape);  // only OK closes it
        escapeClosed = !win.isVisible();
        QTest::keyClick(focus, Qt::Key_Return);
        keyClosed = !win.isVisible();
    });
    QCOMPARE(win.exec(), int(QDialog::Accepted));
    QVERIFY(!escapeClosed);
    QVERIFY(keyClosed);  // Enter presses OK, the default button
    QCOMPARE(services.sound.played.size(), 1);  // the applause is not stopped or replaced
}

QTEST_MAIN(TestFrmWin)
#include "test_frm_win.moc"
