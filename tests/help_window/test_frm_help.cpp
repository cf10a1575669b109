// tests/help_window/test_frm_help.cpp: the help window, its pages and its link, on
// real widgets with page files in a temporary folder.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>

#include <chrono>
#include <functional>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>

#include "fakes/fakes.h"
#include "help_window/frm_help.h"
#include "help_window/help_pages.h"
#include "help_window/link_label.h"
#include "platform/file_locations.h"

namespace {

// The program folder with its page files, and the fakes that point at it.
struct ProgramFolder {
    // The body runs after both members are built, so dir.path() is already valid; from here on any
    // frm_help created while this object lives reads and creates its page files in the temporary
    // folder.
    ProgramFolder() { services.desktop.folder = dir.path(); }
    QString path(const QString &name) const { return dir.filePath(name); }
    // Truncate matters when a file is rewritten: writing "Edited while open.\n" over a longer page
    // must leave no tail of the old text. QVERIFY and QCOMPARE only return from this helper, so
    // the caller goes on after a failed write, though the test is already marked failed.
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    // Writes both English pages, so a test that does not set out to exercise a missing page never
    // sees one created.
    void writePages() const
    {
        write(kRulesFile, "The rules.\n");
        write(kAboutFile, "About the maker.\n");
    }

    // Declared before dir, so it is destroyed after it: the temporary folder is removed first and
    // the previous services are put back last.
    fakes::FakeServices services;
    QTemporaryDir dir;
};

// What is on screen, read off the controls.
struct Page {
    // The shown text plus the visibility of the emblem picture, the logo and the link. Visibility
    // is only true once the window has been shown.
    QString text;
    bool emblem, logo, link;
};
Page pageOf(const frm_help &w)
{
    return {w.txt_help->toPlainText(), w.img_help2->isVisible(), w.img_logo->isVisible(),
            w.lbl_url->isVisible()};
}
// The About page shows the logo and the link and hides the emblem. A window that is not visible
// fails both this check and isRulesPage, because each needs one picture visible.
bool isAboutPage(const frm_help &w)
{
    const Page p = pageOf(w);
    return !p.emblem && p.logo && p.link;
}
// The Rules page is the reverse of About: emblem shown, logo and link hidden.
bool isRulesPage(const frm_help &w)
{
    const Page p = pageOf(w);
    return p.emblem && !p.logo && !p.link;
}

// Shows a new window modally, as the Help menu does, and runs drive inside its
// exec(). A window that drive leaves open is closed, so a failure cannot hang.
struct ModalRun {
    // Stays false if no frm_help was the active modal widget when the timer fired, in which case
    // drive never ran.
    bool reached = false;   // drive ran on the help window
    bool leftOpen = false;  // drive did not close it
    int result = -1;        // what exec() returned
};
// The zero-delay timer is queued before exec() starts, so it fires inside exec()'s event loop,
// while the dialog is the active modal widget. Capturing run and drive by reference is sound
// because exec() does not return until the timer has fired and the window has closed.
ModalRun runModal(const std::function<void(frm_help &)> &drive)
{
    ModalRun run;
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<frm_help *>(QApplication::activeModalWidget());
        if (!w)
            return;
        run.reached = true;
        drive(*w);
        // A window still visible after drive is rejected, so exec() returns QDialog::Rejected and
        // the caller can tell that drive did not close it.
        if (w->isVisible()) {
            run.leftOpen = true;
            w->reject();
        }
    });
    QWidget board;  // stands in for the board window that owns the help window
    // Declared after board, so it is destroyed first and takes itself off its parent's child list;
    // board then has no child to delete twice.
    frm_help help(&board);
    run.result = help.exec();
    return run;
}

// Halves are truncated: a 441 x 305 rect at (0, 0) gives (220, 152).
QPoint centreOf(const QRect &r)
{
    return r.topLeft() + QPoint(r.width() / 2, r.height() / 2);
}

// Sent straight to the widget with sendEvent, so a move or release outside the label still reaches
// the label, as it would while the label holds the mouse. A press or move reports the left button
// as held; a release reports no buttons, because the button has just come up.
void sendMouse(QWidget *to, QEvent::Type type, Qt::MouseButton button, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress || type == QEvent::MouseMove
                                      ? Qt::MouseButtons(Qt::LeftButton)
                                      : Qt::MouseButtons(Qt::NoButton);
    QMouseEvent event(type, QPointF(at), QPointF(to->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

// The most memory the process has held so far, in bytes.
qint64 peakMemory()
{
    // ru_maxrss is a high-water mark. The difference of two readings is only growth above the
    // earlier peak, so work that stays below an earlier peak reads as 0.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is taken as kilobytes, as Linux reports it, hence the factor 1024.
    return qint64(usage.ru_maxrss) * 1024;
}

constexpr qsizetype kMiB = 1024 * 1024;

// Numbered lines of text up to size bytes; the last may be cut short.
QByteArray linesOf(qsizetype size)
{
    QByteArray text;
    text.reserve(size + 80);
    for (int n = 1; text.size() < size; ++n)
        text += QByteArray("Line ") + QByteArray::number(n) + ": slide a piece next to the blank.\n";
    text.truncate(size);
    return text;
}

// Everything in folder, by name: files, folders and FIFOs alike.
QStringList entriesOf(const QString &folder)
{
    // Hidden and system entries are included so that a FIFO or a dot file counts too. Sorting by
    // name makes a before-and-after comparison independent of directory order.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                      | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// helpPageFile() on a thread of its own, so that a lookup stuck on a FIFO fails the
// test instead of hanging it. A watchdog against a hang, not a measure of speed.
QString choosePage(const QString &english_name, const QStringList &languages)
{
    // If the lookup does not finish, qFatal ends the whole process. This matters: a future from
    // std::async blocks in its destructor until the task ends, so simply returning would hang just
    // the same. It also means the referenced arguments outlive the thread.
    auto chosen = std::async(std::launch::async,
                             [&] { return helpPageFile(english_name, languages); });
    if (chosen.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
        qFatal("helpPageFile(%s) is stuck", qPrintable(english_name));
    return chosen.get();
}

// An opener that keeps the failure report for the test to run later.
class DeferredOpener final : public platform::AddressOpener
{
public:
    // Records no address and only keeps the latest failure callback; each open replaces the one
    // before.
    void open(const QString &, std::function<void()> onFailure) override
    {
        pending = std::move(onFailure);
    }
    std::function<void()> pending;
};

} // namespace

// The tests set the global help_page before building a window and check it afterwards. Each
// data-driven slot runs once for each row that its _data slot adds.
class TestFrmHelp : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function and every data row, so a row that chose the About page
    // cannot leave it behind for the next one.
    void init() { help_page = kRulesPage; }
    // Back to the system's locale after a test that chose one.
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void pages_data();
    void pages();
    void windowLayout();
    void controlGeometry_data();
    void controlGeometry();
    void centredOnScreen();
    void tabOrder_data();
    void tabOrder();
    void okFocusedAndKeyCloses_data();
    void okFocusedAndKeyCloses();
    void buttonsLeaveHelpPageAlone();
    void pageButtonsReadTheFileAgain_data();
    void pageButtonsReadTheFileAgain();
    void missingPageIsCreatedEmpty();
    void pageBytesKept_data();
    void pageBytesKept();
    void longPageCutAtWholeLine_data();
    void longPageCutAtWholeLine();
    void installedCopyCreatesNoPage();
    void textIsReadOnly();
    void comingBackChangesNothing();

    void translatedPageShown_data();
    void translatedPageShown();
    void pageFollowsLanguageOrder_data();
    void pageFollowsLanguageOrder();
    void translatedPageGoneBeforeReading();
    void shippedTranslations_data();
    void shippedTranslations();

    void linkLooks();
    void linkFitsItsText();
    void linkGestures_data();
    void linkGestures();
    void hiddenLinkOnRulesPage();
    void failingLinkShowsBox();
    void noBoxOnceWindowClosed();
    void shippedAboutPageNamesTheAddress();
};

// Each row names the page help_page selects, the text expected from that page's file, and which of
// the emblem, logo and link should be visible.
void TestFrmHelp::pages_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("emblem");
    QTest::addColumn<bool>("logo");
    QTest::addColumn<bool>("link");
    QTest::newRow("Rules") << int(kRulesPage) << "The rules.\n" << true << false << false;
    QTest::newRow("About") << int(kAboutPage) << "About the maker.\n" << false << true << true;
}

void TestFrmHelp::pages()
{
    QFETCH(int, page);
    QFETCH(QString, text);
    QFETCH(bool, emblem);
    QFETCH(bool, logo);
    QFETCH(bool, link);
    ProgramFolder folder;
    folder.writePages();
    // Set before the window is built, because the page a new window opens on follows help_page.
    help_page = std::int16_t(page);
    frm_help w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const Page shown = pageOf(w);
    QCOMPARE(shown.text, text);
    QCOMPARE(shown.emblem, emblem);
    QCOMPARE(shown.logo, logo);
    QCOMPARE(shown.link, link);
    // All three buttons are visible on either page; a failure names the missing button.
    for (const auto &[index, button] : w.btn_help)
        QVERIFY2(button->isVisible(), qPrintable(button->text()));
    // Showing a page must not write back to help_page.
    QCOMPARE(help_page, std::int16_t(page));
}

void TestFrmHelp::windowLayout()
{
    ProgramFolder folder;
    folder.writePages();
    // A non-null application icon is set so that a null icon on the window proves the window
    // cleared its own, instead of simply having nothing to inherit.
    QApplication::setWindowIcon(QIcon(QPixmap(16, 16)));  // the window must not take it
    frm_help w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QString("Tremik Puzzle - Help"));
    QVERIFY(w.windowIcon().isNull());
    QCOMPARE(w.size(), QSize(441, 305));
    // Minimum and maximum equal to the size: the window cannot be resized.
    QCOMPARE(w.minimumSize(), w.size());
    QCOMPARE(w.maximumSize(), w.size());
    QCOMPARE(w.windowType(), Qt::Tool);
    QVERIFY(!(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    QCOMPARE(w.btn_help.size(), std::size_t(3));
    QCOMPARE(w.btn_help.at(kRulesButton)->text(), QString("Rules"));
    QCOMPARE(w.btn_help.at(kAboutButton)->text(), QString("About"));
    QCOMPARE(w.btn_help.at(kOkButton)->text(), QString("OK"));

    // Every control, shown or not, lies inside the client area.
    const QRect client = w.rect();
    // Direct children include hidden ones, such as the link on the Rules page, so even an
    // invisible control must fit inside the window.
    for (auto *child : w.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QVERIFY2(client.contains(child->geometry()), child->metaObject()->className());

    // The pictures sit unscaled inside a 2-pixel border.
    for (QLabel *image : {w.img_help2, w.img_logo}) {
        // A contents origin of (2, 2) means a 2-pixel frame. expandedTo leaves the size unchanged
        // only if the contents area is at least as large as the picture in both directions, so the
        // picture is never scaled down. For example, the emblem label of 109 x 138 has a 105 x 134
        // contents area, which holds the 104 x 134 picture.
        QCOMPARE(image->contentsRect().topLeft(), QPoint(2, 2));
        const QSize picture = image->pixmap().deviceIndependentSize().toSize();
        QVERIFY(!picture.isEmpty());
        QVERIFY(image->contentsRect().size().expandedTo(picture) == image->contentsRect().size());
    }
    QCOMPARE(w.img_help2->pixmap().deviceIndependentSize().toSize(), QSize(104, 134));
    // The 140 x 102 logo label less its 4-pixel frame leaves exactly 136 x 98, the picture's size.
    QCOMPARE(w.img_logo->pixmap().deviceIndependentSize().toSize(), QSize(136, 98));
    QApplication::setWindowIcon(QIcon());
}

void TestFrmHelp::controlGeometry_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");
    // 5 + 281 and 8 + 292 put the text box's far edges at x 286 and y 300, as the row name says.
    QTest::newRow("text box fills the left side to (286, 300)") << "txt_help" << QRect(5, 8, 281, 292);
    // The buttons share x 300 and a 127 x 23 size; the Rules-to-About gap is 29 pixels and the
    // About-to-OK gap 27.
    QTest::newRow("Rules") << "Rules" << QRect(300, 214, 127, 23);
    QTest::newRow("About") << "About" << QRect(300, 243, 127, 23);
    QTest::newRow("OK") << "OK" << QRect(300, 270, 127, 23);
    QTest::newRow("emblem") << "img_help2" << QRect(308, 25, 109, 138);
    QTest::newRow("logo") << "img_logo" << QRect(295, 58, 140, 102);
}

void TestFrmHelp::controlGeometry()
{
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    ProgramFolder folder;
    folder.writePages();
    frm_help w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // at() throws for a name that has no entry, so a misspelt data row fails loudly instead of
    // comparing a null widget.
    const std::map<QString, QWidget *> controls = {
        {"txt_help", w.txt_help},
        {"Rules", w.btn_help.at(kRulesButton)},
        {"About", w.btn_help.at(kAboutButton)},
        {"OK", w.btn_help.at(kOkButton)},
        {"img_help2", w.img_help2},
        {"img_logo", w.img_logo},
        {"lbl_url", w.lbl_url},
    };
    QCOMPARE(controls.at(control)->geometry(), geometry);
}

void TestFrmHelp::centredOnScreen()
{
    ProgramFolder folder;
    folder.writePages();
    // On the screen, not over its owner, which stands in a corner.
    QWidget board;
    // A small owner in a screen corner makes "centred on the owner" and "centred on the screen"
    // give clearly different positions.
    board.setGeometry(20, 30, 300, 200);
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    frm_help w(&board);
    // Before the first show there is no frame yet, so this checks the position the window has been
    // given in advance. The 2-pixel Manhattan tolerance allows for halving odd sizes.
    const QRect screen = w.screen()->geometry();
    // Placed before it is first shown, so it does not appear elsewhere first.
    QVERIFY((centreOf(w.frameGeometry()) - centreOf(screen)).manhattanLength() <= 2);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Centred again once the frame is known (offscreen draws a fake one).
    QTRY_VERIFY2((centreOf(w.frameGeometry()) - centreOf(screen)).manhattanLength() <= 2,
                 qPrintable(QString("frame %1,%2 %3x%4 on screen %5x%6")
                                .arg(w.frameGeometry().x()).arg(w.frameGeometry().y())
                                .arg(w.frameGeometry().width()).arg(w.frameGeometry().height())
                                .arg(screen.width()).arg(screen.height())));
    QVERIFY(screen.contains(w.geometry()));
}

void TestFrmHelp::tabOrder_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order");  // from the text box on
    // The listed names are where focus lands after each Tab, starting from the text box. On the
    // About page the fifth Tab wraps back to the text box after passing through the link.
    QTest::newRow("About: the link takes part")
        << int(kAboutPage) << QStringList{"OK", "About", "Rules", "link", "text"};
    // A hidden widget takes no focus, so on the Rules page Tab goes from Rules straight back to
    // the text box.
    QTest::newRow("Rules: the hidden link is skipped")
        << int(kRulesPage) << QStringList{"OK", "About", "Rules", "text"};
}

void TestFrmHelp::tabOrder()
{
    QFETCH(int, page);
    QFETCH(QStringList, order);
    ProgramFolder folder;
    folder.writePages();
    help_page = std::int16_t(page);
    frm_help w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const std::map<QWidget *, QString> names = {
        {w.txt_help, "text"},
        {w.btn_help.at(kRulesButton), "Rules"},
        {w.btn_help.at(kAboutButton), "About"},
        {w.btn_help.at(kOkButton), "OK"},
        {w.lbl_url, "link"},
    };
    // A widget outside the map is named "other", so a stray focus stop shows up in the comparison
    // instead of as an error.
    auto nameOf = [&](QWidget *widget) {
        auto found = names.find(widget);
        return found == names.end() ? QString("other") : found->second;
    };
    w.txt_help->setFocus();
    QStringList visited;
    for (qsizetype i = 0; i < order.size(); ++i) {
        // Each Tab is sent to whatever has focus now, exactly as a keyboard user would send it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << nameOf(QApplication::focusWidget());
    }
    QCOMPARE(visited, order);
}

void TestFrmHelp::okFocusedAndKeyCloses_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Rules, Return") << int(kRulesPage) << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("About, space bar") << int(kAboutPage) << int(Qt::Key_Space) << Qt::KeyboardModifiers();
    // Keypad Enter is a different key from Return and carries KeypadModifier, so it gets its own
    // row.
    QTest::newRow("About, keypad Enter")
        << int(kAboutPage) << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void TestFrmHelp::okFocusedAndKeyCloses()
{
    QFETCH(int, page);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    ProgramFolder folder;
    folder.writePages();
    help_page = std::int16_t(page);
    bool okFocused = false, modal = false, rightPage = false;
    const ModalRun run = runModal([&](frm_help &w) {
        // Checked inside drive, while exec() is running; once exec() returns, the window is hidden
        // and the focus and page checks would no longer mean anything.
        okFocused = w.focusWidget() == w.btn_help.at(kOkButton);
        modal = w.isModal();
        rightPage = page == kAboutPage ? isAboutPage(w) : isRulesPage(w);
        QTest::keyClick(w.focusWidget(), Qt::Key(key), modifiers);
    });
    QVERIFY(run.reached);
    QVERIFY(okFocused);
    QVERIFY(modal);
    QVERIFY(rightPage);
    QVERIFY2(!run.leftOpen, "the key did not close the window");
    // Accepted, not the Rejected that runModal produces, shows that the key itself closed the
    // window through OK.
    QCOMPARE(run.result, int(QDialog::Accepted));
}

void TestFrmHelp::buttonsLeaveHelpPageAlone()
{
    ProgramFolder folder;
    folder.writePages();
    // The About command opens the window with help_page set to About.
    help_page = kAboutPage;  // the About command
    bool openedOnAbout = false, switchedToRules = false;
    ModalRun run = runModal([&](frm_help &w) {
        openedOnAbout = isAboutPage(w);
        QTest::mouseClick(w.btn_help.at(kRulesButton), Qt::LeftButton);
        switchedToRules = isRulesPage(w);
        QTest::mouseClick(w.btn_help.at(kOkButton), Qt::LeftButton);
    });
    QVERIFY(run.reached && !run.leftOpen);
    QVERIFY(openedOnAbout);
    QVERIFY(switchedToRules);
    // Moving to the Rules page inside the window leaves help_page unchanged, so the About command
    // still opens About next time.
    QCOMPARE(help_page, kAboutPage);

    bool reopenedOnAbout = false;
    // This drive leaves the window open, so runModal rejects it; only reaching the window and its
    // page are checked.
    run = runModal([&](frm_help &w) { reopenedOnAbout = isAboutPage(w); });
    QVERIFY(run.reached);
    QVERIFY(reopenedOnAbout);
}

void TestFrmHelp::pageButtonsReadTheFileAgain_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("file");
    QTest::newRow("Rules on the Rules page") << int(kRulesPage) << int(kRulesButton) << kRulesFile;
    QTest::newRow("About on the About page") << int(kAboutPage) << int(kAboutButton) << kAboutFile;
    QTest::newRow("About from the Rules page") << int(kRulesPage) << int(kAboutButton) << kAboutFile;
    QTest::newRow("Rules from the About page") << int(kAboutPage) << int(kRulesButton) << kRulesFile;
}

void TestFrmHelp::pageButtonsReadTheFileAgain()
{
    QFETCH(int, page);
    QFETCH(int, button);
    QFETCH(QString, file);
    ProgramFolder folder;
    folder.writePages();
    help_page = std::int16_t(page);
    frm_help w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The file changes after the page is already shown. The comparison then proves that a page
    // button reads the file again, even the button for the page already on screen, instead of
    // reusing the old text.
    folder.write(file, "Edited while open.\n");
    QTest::mouseClick(w.btn_help.at(std::int16_t(button)), Qt::LeftButton);
    QCOMPARE(w.txt_help->toPlainText(), QString("Edited while open.\n"));
    QVERIFY(w.isVisible());
}

void TestFrmHelp::missingPageIsCreatedEmpty()
{
    ProgramFolder folder;
    // Only the Rules page exists, so going to About meets a missing file.
    folder.write(kRulesFile, "The rules.\n");
    frm_help w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.txt_help->toPlainText(), QString("The rules.\n"));

    QTest::mouseClick(w.btn_help.at(kAboutButton), Qt::LeftButton);
    // The About page replaces the old text with an empty one, creates a zero-byte About file, and
    // shows no message box.
    QCOMPARE(w.txt_help->toPlainText(), QString());  // the Rules text is gone
    QVERIFY(isAboutPage(w));
    QFile created(folder.path(kAboutFile));
    QVERIFY(created.exists());
    QCOMPARE(created.size(), 0);
    QCOMPARE(folder.services.boxes.shown.size(), 0);
}

void TestFrmHelp::pageBytesKept_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");  // line breaks as "\n"
    // The byte column is the file as written, and the string column is the text expected in the
    // box, with line breaks as "\n".
    QTest::newRow("non-ASCII UTF-8")
        << QByteArray("Z\xc3\xbcrich \xe2\x80\x94 \xc2\xa9 2024 \xe2\x98\xba\n")
        << QString::fromUtf8("Z\u00fcrich \u2014 \u00a9 2024 \u263a\n");
    QTest::newRow("blanks at both ends of lines and file")
        << QByteArray("   indented\tand tabbed  \n\n  \nlast  ")
        << QString("   indented\tand tabbed  \n\n  \nlast  ");
    // A CR LF pair must become a single "\n"; the blank third line stays as an empty line.
    QTest::newRow("CR LF is one line break")
        << QByteArray("one\r\ntwo\r\n\r\nfour\r\n") << QString("one\ntwo\n\nfour\n");
    QTest::newRow("blank lines at the start")
        << QByteArray("\n\n  Title\n") << QString("\n\n  Title\n");
    // A zero-byte page shows an empty box; it is not treated as missing.
    QTest::newRow("empty file") << QByteArray() << QString();
}

void TestFrmHelp::pageBytesKept()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    ProgramFolder folder;
    folder.writePages();
    // Written over the page from writePages; Truncate ensures no tail of "The rules.\n" survives
    // behind shorter bytes.
    folder.write(kRulesFile, bytes);
    frm_help w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.txt_help->toPlainText(), shown);
    // Reading does not touch the file.
    QFile file(folder.path(kRulesFile));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The bytes read back equal the ones written, so showing the page did not rewrite or convert
    // the file.
    QCOMPARE(file.readAll(), bytes);
}

// A page is read up to 1 MiB; a longer one shows its whole lines within the first MiB.
// The file is size bytes long: head, then a hole (zeros) where size is larger.
void TestFrmHelp::longPageCutAtWholeLine_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QByteArray>("shown");
    // oneMiB is the first MiB of a 2 MiB text; wholeLines ends at the last line break inside that
    // MiB.
    const QByteArray twoMiB = linesOf(2 * kMiB);
    const QByteArray oneMiB = twoMiB.left(kMiB);
    const QByteArray wholeLines = oneMiB.left(oneMiB.lastIndexOf('\n') + 1);
    // This guards the rows below: if the MiB happened to end on a line break, the "2 MiB" row
    // would cut nothing and prove nothing.
    QVERIFY(wholeLines.size() < kMiB && !oneMiB.endsWith('\n'));
    QTest::newRow("2 MiB of lines") << twoMiB << qint64(twoMiB.size()) << wholeLines;
    QTest::newRow("exactly 1 MiB, no line break at its end")
        << oneMiB << qint64(kMiB) << oneMiB;
    // linesOf(kMiB - 1) plus "\n" is exactly kMiB bytes ending on a line break. The extra "x"
    // makes the file one byte over, and the whole MiB is still shown.
    const QByteArray endsOnLine = linesOf(kMiB - 1) + '\n';
    QTest::newRow("a line ends on the last byte of the MiB, one byte more follows")
        << endsOnLine + 'x' << qint64(kMiB + 1) << endsOnLine;
    const QByteArray oneLine = QByteArray(kMiB + 10, 'x') + '\n';
    // No line break falls within the first MiB, so there is no whole line and the box shows
    // nothing.
    QTest::newRow("a first line longer than 1 MiB") << oneLine << qint64(oneLine.size())
                                                    << QByteArray();
    // The first MiB is the 20 head bytes followed by zeros. The last line break is at byte 19, so
    // only the two lines are shown and the zeros, which form no whole line, are dropped.
    QTest::newRow("two lines, then a sparse gigabyte")
        << QByteArray("Two lines\nof rules.\n") << qint64(1024) * kMiB
        << QByteArray("Two lines\nof rules.\n");
}

void TestFrmHelp::longPageCutAtWholeLine()
{
    QFETCH(QByteArray, head);
    QFETCH(qint64, size);
    QFETCH(QByteArray, shown);
    ProgramFolder folder;
    folder.writePages();
    // The window is shown on the short page before the long file is written, so only the button's
    // read is timed and measured.
    frm_help w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    folder.write(kRulesFile, head);
    // Extending with resize leaves a hole that reads back as zeros, without writing the bytes to
    // disk.
    if (size > head.size())
        QVERIFY(QFile::resize(folder.path(kRulesFile), size));

    // The Rules button reads the long page and shows it; that is what is measured.
    const qint64 peakBefore = peakMemory();
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(w.btn_help.at(kRulesButton), Qt::LeftButton);
    // repaint() paints synchronously, so the time includes drawing the text and not just reading
    // it.
    w.repaint();
    const qint64 ms = clock.elapsed();
    const qint64 grown = peakMemory() - peakBefore;
    // Reported, not judged: the time depends on the machine.
    qInfo("read and shown in %lld ms; peak memory grew by %lld KiB", ms, grown / 1024);
    // Decoded with fromLocal8Bit, as the window decodes pages.
    QCOMPARE(w.txt_help->toPlainText(), QString::fromLocal8Bit(shown));
    // Bounded by the page limit: the bytes, their text, and the text box's copy of it,
    // with room to spare, and far below what a whole gigabyte would take.
    QVERIFY2(grown < 64 * kMiB, qPrintable(QString::number(grown)));
    // Reading never changes the file.
    QCOMPARE(QFileInfo(folder.path(kRulesFile)).size(), size);
}

void TestFrmHelp::installedCopyCreatesNoPage()
{
    ProgramFolder folder;
    folder.write(kRulesFile, "The rules.\n");
    // With the installed marker in the program folder, a missing page is shown empty but not
    // created.
    folder.write(platform::kInstalledMarker, "");
    help_page = kAboutPage;
    frm_help w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(isAboutPage(w));
    QCOMPARE(w.txt_help->toPlainText(), QString());
    QVERIFY(!QFile::exists(folder.path(kAboutFile)));
    QTest::mouseClick(w.btn_help.at(kRulesButton), Qt::LeftButton);
    QCOMPARE(w.txt_help->toPlainText(), QString("The rules.\n"));
    // Only the marker and the Rules page remain: no About file was made, either when the window
    // opened or when Rules was clicked.
    QCOMPARE(QDir(folder.dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList({platform::kInstalledMarker, kRulesFile}));  // by name
}

void TestFrmHelp::textIsReadOnly()
{
    ProgramFolder folder;
    folder.writePages();
    frm_help w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // A click inside the viewport gives the text box focus, so the keys that follow go to it.
    QTest::mouseClick(w.txt_help->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(QApplication::focusWidget(), w.txt_help);

    QApplication::clipboard()->setText("pasted");
    // Typing, Backspace, Delete, paste, and select-all followed by cut all have to leave the text
    // unchanged.
    QTest::keyClicks(w.txt_help, "typed");
    for (int key : {Qt::Key_Backspace, Qt::Key_Delete})
        QTest::keyClick(w.txt_help, Qt::Key(key));
    QTest::keyClick(w.txt_help, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(w.txt_help, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.txt_help, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(w.txt_help->toPlainText(), QString("The rules.\n"));

    // Still selectable and copyable, with the keyboard too.
    QTest::keyClick(w.txt_help, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.txt_help, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("The rules.\n"));
    // Ctrl+Home clears the selection and goes to the start; three Shift+Right presses then select
    // the first three characters.
    QTest::keyClick(w.txt_help, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(w.txt_help, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(w.txt_help, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(w.txt_help, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(w.txt_help, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("The"));
}

void TestFrmHelp::comingBackChangesNothing()
{
    ProgramFolder folder;
    folder.writePages();
    frm_help w;  // opened on the Rules page
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Switches to About and moves focus onto the Rules button, so both the page and the focus have
    // values that differ from the window's start.
    QTest::mouseClick(w.btn_help.at(kAboutButton), Qt::LeftButton);
    w.btn_help.at(kRulesButton)->setFocus();

    // Another window takes the activation, as the browser would, and gives it back.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(isAboutPage(w));
    QCOMPARE(QApplication::focusWidget(), w.btn_help.at(kRulesButton));

    // Nor does showing it once more.
    w.hide();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(isAboutPage(w));
    QCOMPARE(w.focusWidget(), w.btn_help.at(kRulesButton));
}

// The window in a chosen locale: the translated page where it is usable, else the English
// page exactly as without translations. setup says what stands under the translated
// page's name: "none", "page" (a translation), "fifo", "folder", "over" (one byte over the
// limit), "limit" (exactly the limit), "sparse" (a gigabyte, mostly hole), or "no pages"
// (nothing there, and no English page either).
void TestFrmHelp::translatedPageShown_data()
{
    // In order, the columns are: locale; page; the translated file name; what stands under that
    // name; the file that helpHageFile() should pick; the text expected in UTF-8; and the files
    // that showing the page creates.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("translated");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("file");      // what helpPageFile() picks
    QTest::addColumn<QByteArray>("shown");  // UTF-8
    QTest::addColumn<QStringList>("made");  // files that the showing created
    const int rules = kRulesPage, about = kAboutPage;
    const QString de = "rules.de.txt";
    const QByteArray english = "The rules.\n";
    const QByteArray german = "Die Regeln für Spielsteine.\n";
    const QByteArray french = "Les règles du taquin\u202f!\n";
    const QStringList none;
    QTest::newRow("German: the German page")
        << "de_DE" << rules << de << "page" << de << german << none;
    // Only the language part of the locale counts, so Swiss German uses the German page.
    QTest::newRow("Swiss German: the German page")
        << "de_CH" << rules << de << "page" << de << german << none;
    QTest::newRow("German, no German page: English, and none made")
        << "de_DE" << rules << de << "none" << kRulesFile << english << none;
    QTest::newRow("French: the French page")
        << "fr_FR" << rules << "rules.fr.txt" << "page" << "rules.fr.txt" << french << none;
    QTest::newRow("French: the French About page")
        << "fr_FR" << about << "halvek.fr.txt" << "page" << "halvek.fr.txt" << french << none;
    // The FIFO must not block the lookup; choosePage would end the run after 5 seconds.
    QTest::newRow("German, a FIFO of the name: English, at once")
        << "de_DE" << rules << de << "fifo" << kRulesFile << english << none;
    QTest::newRow("German, a folder of the name: English")
        << "de_DE" << rules << de << "folder" << kRulesFile << english << none;
    QTest::newRow("German page a byte over the limit: English")
        << "de_DE" << rules << de << "over" << kRulesFile << english << none;
    QTest::newRow("German page a sparse gigabyte: English")
        << "de_DE" << rules << de << "sparse" << kRulesFile << english << none;
    // linesOf(kMiB) is exactly the limit, so the German page is used and shown whole, last partial
    // line included.
    QTest::newRow("German page of exactly the limit: shown whole")
        << "de_DE" << rules << de << "limit" << de << linesOf(kMiB) << none;
    // An English locale stops at the English page, even with a German page present.
    QTest::newRow("English, a German page there: English")
        << "en_GB" << rules << de << "page" << kRulesFile << english << none;
    QTest::newRow("C, a German page there: English")
        << "C" << rules << de << "page" << kRulesFile << english << none;
    // With no pages at all, the English About page is created empty, as it is without
    // translations, and no German file is made.
    QTest::newRow("German, no About page at all: the English one made empty, as ever")
        << "de_DE" << about << "halvek.de.txt" << "no pages" << kAboutFile << QByteArray()
        << QStringList{kAboutFile};
}

void TestFrmHelp::translatedPageShown()
{
    QFETCH(QString, locale);
    QFETCH(int, page);
    QFETCH(QString, translated);
    QFETCH(QString, setup);
    QFETCH(QString, file);
    QFETCH(QByteArray, shown);
    QFETCH(QStringList, made);
    ProgramFolder folder;
    // The English name of the page this row shows.
    const QString english = page == kAboutPage ? kAboutFile : kRulesFile;
    if (setup != "no pages")
        folder.write(english, page == kAboutPage ? "About the maker.\n" : "The rules.\n");
    // The translation is what shows when it is picked; otherwise it must not show.
    const QByteArray translation = file == translated ? shown : "Die Regeln.\n";
    if (setup == "page" || setup == "limit")
        folder.write(translated, translation);
    else if (setup == "over")
        folder.write(translated, linesOf(kMiB + 1));
    else if (setup == "sparse") {
        folder.write(translated, "Zwei Zeilen\nRegeln.\n");
        // A gigabyte file made mostly of hole; being over the limit, it must be passed over
        // without reading it all.
        QVERIFY(QFile::resize(folder.path(translated), 1024 * kMiB));
    } else if (setup == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(folder.path(translated)).constData(), 0644), 0);
    else if (setup == "folder")
        QVERIFY(QDir(folder.dir.path()).mkdir(translated));
    // Taken after the setup, so only files that showing the page creates can differ from this list
    // afterwards.
    const QStringList before = entriesOf(folder.dir.path());

    // QLocale() then follows the chosen locale, and its uiLanguages() is the list passed to the
    // lookup.
    QLocale::setDefault(QLocale(locale));
    // The pick is checked on a thread with a watchdog before the window opens, so a lookup that
    // blocks fails here instead of hanging in the window.
    QCOMPARE(choosePage(english, QLocale().uiLanguages()), file);
    help_page = std::int16_t(page);
    frm_help w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.txt_help->toPlainText(), QString::fromUtf8(shown));
    QVERIFY(page == kAboutPage ? isAboutPage(w) : isRulesPage(w));

    // Sorted to match entriesOf's order by name.
    QStringList after = before + made;
    after.sort();
    QCOMPARE(entriesOf(folder.dir.path()), after);
    QCOMPARE(folder.services.boxes.shown.size(), 0);
}

// The languages in the order the desktop lists them: the first with a usable page wins,
// English ends the search, and a tag is read for its language only.
void TestFrmHelp::pageFollowsLanguageOrder_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QStringList>("pages");  // translated pages in the folder
    QTest::addColumn<QString>("file");
    // Both translations exist unless a row gives its own list.
    const QStringList both = {"rules.de.txt", "rules.fr.txt"};
    QTest::newRow("German, then French")
        << kRulesFile << QStringList{"de-DE", "de", "fr"} << both << "rules.de.txt";
    QTest::newRow("French, then German")
        << kRulesFile << QStringList{"fr-CA", "de-AT"} << both << "rules.fr.txt";
    QTest::newRow("Spanish has no page: French next")
        << kRulesFile << QStringList{"es-ES", "es", "fr-FR", "fr"} << both << "rules.fr.txt";
    // English listed first ends the search, even though a German page is present.
    QTest::newRow("English first: English") << kRulesFile << QStringList{"en-US", "de-DE"}
                                            << both << kRulesFile;
    QTest::newRow("German page missing, French there")
        << kRulesFile << QStringList{"de", "fr"} << QStringList{"rules.fr.txt"}
        << "rules.fr.txt";
    // Only the language subtag is used, so "de-Latn-CH" finds the German page.
    QTest::newRow("script and region ignored") << kRulesFile << QStringList{"de-Latn-CH"} << both
                                               << "rules.de.txt";
    // Separator and case are both normalised: "FR_be" reads as French.
    QTest::newRow("underscore and capitals") << kRulesFile << QStringList{"FR_be"} << both
                                             << "rules.fr.txt";
    QTest::newRow("tags that name no language are passed over")
        << kRulesFile << QStringList{"", "C", "*", "../de", "d1", "de"} << both
        << "rules.de.txt";
    QTest::newRow("no languages") << kRulesFile << QStringList() << both << kRulesFile;
    // Each page is looked up by its own name: the French Rules page does not make French count for
    // About.
    QTest::newRow("each page on its own: About has no French page")
        << kAboutFile << QStringList{"fr", "de"} << QStringList{"rules.fr.txt", "halvek.de.txt"}
        << "halvek.de.txt";
}

void TestFrmHelp::pageFollowsLanguageOrder()
{
    QFETCH(QString, english);
    QFETCH(QStringList, languages);
    QFETCH(QStringList, pages);
    QFETCH(QString, file);
    ProgramFolder folder;
    folder.writePages();
    for (const QString &name : pages)
        folder.write(name, "Übersetzt.\n");
    const QStringList before = entriesOf(folder.dir.path());
    QCOMPARE(choosePage(english, languages), file);
    // Choosing a page creates and removes nothing.
    QCOMPARE(entriesOf(folder.dir.path()), before);
}

// The German page is there when it is chosen and gone when it is read: the window shows an
// empty page and makes no German one, though a missing English page would be made here.
void TestFrmHelp::translatedPageGoneBeforeReading()
{
    ProgramFolder folder;
    folder.writePages();
    folder.write("rules.de.txt", "Die Regeln.\n");

    // The first look into the program folder finds the page; it is gone by the next.
    class VanishingPage final : public platform::Desktop
    {
    public:
        // A desktop whose programFolder() removes the German page on its second call, so the first
        // lookup finds it and the read that follows does not.
        double logicalDpiX(const QWidget &) const override { return 96; }
        QString programFolder() const override
        {
            // calls is mutable because programFolder() is const.
            if (++calls == 2)
                QFile::remove(page);
            return folder;
        }
        void endProgram() override {}
        QString folder, page;
        mutable int calls = 0;
    } desktop;
    desktop.folder = folder.dir.path();
    desktop.page = folder.path("rules.de.txt");
    // Copies of the installed services with only the desktop replaced; withFakes is kept so that
    // the fakes can be put back afterwards.
    const platform::Services withFakes = platform::services();
    platform::Services services = withFakes;
    services.desktop = &desktop;

    QLocale::setDefault(QLocale("de_DE"));
    frm_help w;
    // Installed only around DisplayHelp, so the calls counted are those of this one display and
    // not those of the window's construction.
    platform::install(services);
    w.DisplayHelp(kRulesFile);
    platform::install(withFakes);
    // At least two calls prove the page was removed during the display.
    QVERIFY(desktop.calls >= 2);
    QCOMPARE(w.txt_help->toPlainText(), QString());
    // Only the English pages remain: the vanished German page is not created again.
    QCOMPARE(entriesOf(folder.dir.path()), QStringList({kAboutFile, kRulesFile}));
}

// The translations as they ship: UTF-8 like the English pages, within the limit, line for
// line with the English page, and in each language's typography.
void TestFrmHelp::shippedTranslations_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("language");
    // One row for each shipped language and English page, four in all.
    for (const char *language : {"de", "fr"}) {
        for (const char *english : {kRulesFile, kAboutFile})
            QTest::addRow("%s in %s", english, language) << english << language;
    }
}

void TestFrmHelp::shippedTranslations()
{
    QFETCH(QString, english);
    QFETCH(QString, language);
    auto read = [](const QString &name) {
        // Reads from the folder named by TREMIK_PAGES_DIR; qFatal stops the run if a shipped page
        // cannot be read.
        QFile page(QStringLiteral(TREMIK_PAGES_DIR "/") + name);
        if (!page.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(page.fileName()));
        return page.readAll();
    };
    // chopped(4) removes ".txt", so a page named "page.txt" is looked for as "page.de.txt" or
    // "page.fr.txt".
    const QString name = english.chopped(4) + '.' + language + ".txt";
    const QByteArray bytes = read(name);
    QVERIFY(!bytes.isEmpty());
    QVERIFY(std::size_t(bytes.size()) <= kPageLimit);
    // A stateless decoder reports invalid UTF-8 through hasError() instead of carrying a partial
    // sequence over to a later call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    QVERIFY2(!utf8.hasError(), "not UTF-8");
    // Equal only if the local 8-bit decoding matches UTF-8 for these bytes, which is how the
    // window reads them.
    QCOMPARE(text, QString::fromLocal8Bit(bytes));  // as the window decodes it

    // Headings, paragraphs and the blank lines between them where the English has them.
    const QStringList lines = text.split('\n');
    const QStringList englishLines = QString::fromUtf8(read(english)).split('\n');
    QCOMPARE(lines.size(), englishLines.size());
    // Blank lines must fall in the same places as in the English page; a failure prints the line
    // that differs.
    for (qsizetype i = 0; i < lines.size(); ++i)
        QVERIFY2(lines[i].isEmpty() == englishLines[i].isEmpty(), qPrintable(lines[i]));
    if (english == kAboutFile)
        QVERIFY(text.contains(QString(kMakerAddress)));

    QVERIFY2(!text.contains('"'), "straight quotes");
    if (language == "fr") {
        // A narrow no-break space before : ; ! ? and » and after «; none before "://".
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            const bool before = QStringView(u":;!?\u00bb").contains(c)
                                && text.mid(i, 3) != "://";
            if (before)
                QVERIFY2(i > 0 && text[i - 1] == QChar(0x202f),
                         qPrintable(text.mid(i - 20, 21)));
            if (c == QChar(0x00ab))
                QVERIFY2(i + 1 < text.size() && text[i + 1] == QChar(0x202f),
                         qPrintable(text.mid(i, 20)));
        }
        QVERIFY2(!text.contains('\''), "a straight apostrophe");
    }
    // Opening and closing German quotation marks must appear in equal numbers.
    if (language == "de")
        QCOMPARE(text.count(QChar(0x201e)), text.count(QChar(0x201c)));  // „…“ in pairs
}

void TestFrmHelp::linkLooks()
{
    ProgramFolder folder;
    folder.writePages();
    help_page = kAboutPage;
    frm_help w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QLabel *link = w.lbl_url;
    // The label shows only the host part of the address, not the whole address.
    QCOMPARE(link->text(), QUrl(kMakerAddress).host());
    QVERIFY(link->font().bold());
    QVERIFY(link->font().underline());
    QCOMPARE(link->font().pointSizeF(), 8.25);
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(link->alignment(), Qt::AlignCenter);
    QVERIFY(!link->autoFillBackground());
    // TabFocus: the link is reached with Tab but does not take focus on a click.
    QCOMPARE(link->focusPolicy(), Qt::TabFocus);

    // The hand over the label only: Qt swaps the pointer on entering and leaving.
    const QCursor hand = link->cursor();
    QCOMPARE(hand.shape(), Qt::BitmapCursor);
    QCOMPARE(hand.hotSpot(), QPoint(12, 9));
    QCOMPARE(hand.bitmap().size(), QSize(32, 32));
    QVERIFY(!w.testAttribute(Qt::WA_SetCursor));
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(w.img_logo->cursor().shape(), Qt::ArrowCursor);
    // Nothing covers the label at its centre, so the pointer there really is over the link.
    QCOMPARE(w.childAt(centreOf(w.lbl_url->geometry())), w.lbl_url);
}

void TestFrmHelp::linkFitsItsText()
{
    ProgramFolder folder;
    folder.writePages();
    help_page = kAboutPage;
    frm_help w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Drawn 93 x 18 at (315, 162), under the logo; widened about its centre only as
    // far as the platform's font needs, and never past the logo's sides.
    const QRect link = w.lbl_url->geometry();
    const QRect designed(315, 162, 93, 18);
    // The width the label's text needs in the platform's font.
    const int text = w.lbl_url->fontMetrics().horizontalAdvance(w.lbl_url->text());
    QCOMPARE(link.top(), designed.top());
    QCOMPARE(link.height(), designed.height());
    QVERIFY(link.width() >= designed.width());
    QVERIFY2(link.width() >= text || link.width() == w.img_logo->width(),
             qPrintable(QString("%1 px for %2 px of text").arg(link.width()).arg(text)));
    // If the text plus 4 pixels fits the drawn width, the label must keep its drawn geometry
    // exactly.
    if (text + 4 <= designed.width())
        QCOMPARE(link, designed);
    // Comparing doubled centres avoids halves: the drawn label gives 2 x 315 + 93 = 723, and a
    // widened 99-pixel label at x 312 gives 624 + 99 = 723.
    QVERIFY(qAbs(2 * link.x() + link.width() - (2 * designed.x() + designed.width())) <= 1);
    QVERIFY(link.left() >= w.img_logo->geometry().left());
    QVERIFY(link.right() <= w.img_logo->geometry().right());
    QVERIFY(link.bottom() < w.btn_help.at(kRulesButton)->geometry().top());
}

namespace {
// The ways a user can act on the link, one data row each.
enum class Gesture { Click, PressLeaveRelease, PressLeaveReturnRelease, RightClick, Enter, Space };
}
// Registers Gesture as a metatype so it can be used as a QTest data column.
Q_DECLARE_METATYPE(Gesture)

void TestFrmHelp::linkGestures_data()
{
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<int>("opened");
    QTest::newRow("click") << Gesture::Click << 1;
    QTest::newRow("press on it, release off it") << Gesture::PressLeaveRelease << 0;
    QTest::newRow("press, leave, come back, release") << Gesture::PressLeaveReturnRelease << 0;
    QTest::newRow("right click") << Gesture::RightClick << 0;
    QTest::newRow("Return with the focus on it") << Gesture::Enter << 1;
    QTest::newRow("space bar with the focus on it") << Gesture::Space << 1;
}

void TestFrmHelp::linkGestures()
{
    QFETCH(Gesture, gesture);
    QFETCH(int, opened);
    ProgramFolder folder;
    folder.writePages();
    help_page = kAboutPage;
    frm_help w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    LinkLabel *link = w.lbl_url;
    const QPoint inside = link->rect().center();
    // One label height below the centre is off the label, on the window beneath it.
    const QPoint outside = inside + QPoint(0, link->height());  // on the window below it
    // The label holds the mouse from the press on, so it gets the moves and the release.
    switch (gesture) {
    case Gesture::Click:
        QTest::mouseClick(link, Qt::LeftButton, {}, inside);
        break;
    case Gesture::PressLeaveRelease:
        sendMouse(link, QEvent::MouseButtonPress, Qt::LeftButton, inside);
        // The move carries the left button as held, so the label sees a drag off itself before the
        // release.
        sendMouse(link, QEvent::MouseMove, Qt::NoButton, outside);
        sendMouse(link, QEvent::MouseButtonRelease, Qt::LeftButton, outside);
        break;
    case Gesture::PressLeaveReturnRelease:
        sendMouse(link, QEvent::MouseButtonPress, Qt::LeftButton, inside);
        sendMouse(link, QEvent::MouseMove, Qt::NoButton, outside);
        sendMouse(link, QEvent::MouseMove, Qt::NoButton, inside);
        sendMouse(link, QEvent::MouseButtonRelease, Qt::LeftButton, inside);
        break;
    case Gesture::RightClick:
        QTest::mouseClick(link, Qt::RightButton, {}, inside);
        break;
    case Gesture::Enter:
    case Gesture::Space:
        // TabFocusReason gives the label focus as the keyboard would, since its TabFocus policy
        // rules out a click.
        link->setFocus(Qt::TabFocusReason);
        QTest::keyClick(link, gesture == Gesture::Enter ? Qt::Key_Return : Qt::Key_Space);
        break;
    }
    // A click, Return or the space bar opens the address once; the other gestures open nothing.
    QStringList expected;
    for (int i = 0; i < opened; ++i)
        expected << QString(kMakerAddress);
    QCOMPARE(folder.services.opener.opened, expected);
    // A closed window here would mean that Return also reached the OK button.
    QVERIFY(w.isVisible());  // Return on the link does not press "OK" too
    QCOMPARE(folder.services.boxes.shown.size(), 0);
}

void TestFrmHelp::hiddenLinkOnRulesPage()
{
    ProgramFolder folder;
    folder.writePages();
    frm_help w;  // Rules page
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QPoint where = centreOf(w.lbl_url->geometry());
    QVERIFY(!w.lbl_url->isVisible());
    // The hidden label is not returned by childAt, so a click at its place goes to whatever lies
    // beneath it.
    QVERIFY(w.childAt(where) != w.lbl_url);
    QCOMPARE(w.childAt(where) ? w.childAt(where)->cursor().shape() : w.cursor().shape(),
             Qt::ArrowCursor);
    // Clicked on the window at the link's place; nothing may be opened.
    QTest::mouseClick(&w, Qt::LeftButton, {}, where);
    QCOMPARE(folder.services.opener.opened, QStringList());
}

void TestFrmHelp::failingLinkShowsBox()
{
    ProgramFolder folder;
    folder.writePages();
    // The opener calls the failure callback inside open(), and the box returns at once, so each
    // click completes within drive.
    folder.services.opener.fail = true;
    help_page = kAboutPage;
    bool openAfterBox = false;
    const ModalRun run = runModal([&](frm_help &w) {
        QTest::mouseClick(w.lbl_url, Qt::LeftButton);
        openAfterBox = w.isVisible() && isAboutPage(w);
        QTest::mouseClick(w.lbl_url, Qt::LeftButton);  // one box per click
    });
    QVERIFY(run.reached);
    QVERIFY(openAfterBox);
    // Only runModal's reject closed the window: neither a failure nor its box shuts it.
    QVERIFY(run.leftOpen);  // nothing closed it but us
    QCOMPARE(folder.services.opener.opened.size(), 2);
    const auto &boxes = folder.services.boxes.shown;
    QCOMPARE(boxes.size(), 2);
    for (const fakes::ShownBox &box : boxes) {
        QCOMPARE(box.text, QString("oops, unable to link you there"));
        QCOMPARE(box.title, QString("tremik"));
        QVERIFY(box.icon == platform::Icon::None);
    }
}

void TestFrmHelp::noBoxOnceWindowClosed()
{
    ProgramFolder folder;
    folder.writePages();
    // Keeps the failure callback so it can be run after the window is destroyed.
    DeferredOpener opener;
    const platform::Services withFakes = platform::services();
    platform::Services services = withFakes;
    services.opener = &opener;
    platform::install(services);
    help_page = kAboutPage;
    {
        // The inner scope destroys the window before the failure is reported.
        frm_help w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.lbl_url, Qt::LeftButton);
    }
    QVERIFY(opener.pending);
    opener.pending();  // the browser's failure arrives after the window is gone
    // Restored before opener goes out of scope, so the installed services never point at it after
    // it is destroyed.
    platform::install(withFakes);
    // No box then: it would stand alone over the board, perhaps in the middle of a load.
    QVERIFY(folder.services.boxes.shown.isEmpty());
}

void TestFrmHelp::shippedAboutPageNamesTheAddress()
{
    QFile page(QStringLiteral(TREMIK_PAGES_DIR "/") + kAboutFile);
    QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
    QVERIFY(QString::fromLocal8Bit(page.readAll()).contains(QString(kMakerAddress)));
    // The host shown on the link matches kMakerHost.
    QCOMPARE(QUrl(kMakerAddress).host(), QString(kMakerHost));
}

// QTEST_MAIN creates the QApplication and runs every private slot in order, calling init and
// cleanup around each one.
QTEST_MAIN(TestFrmHelp)
#include "test_frm_help.moc"
