// help_window/frm_help.cpp: the help window's layout, its pages and its buttons.
#include "help_window/frm_help.h"

#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

#include "help_window/help_pages.h"
#include "help_window/link_label.h"
#include "layouts/pictures.h"
#include "layouts/window_layouts.h"
#include "platform/file_locations.h"
#include "platform/services.h"
#include "platform/window_placement.h"
#include "platform/regular_file.h"

std::int16_t help_page = kRulesPage;

namespace {
namespace layout = layouts::help;

constexpr char kLinkFailed[] = QT_TRANSLATE_NOOP("frm_help", "oops, unable to link you there");
constexpr char kAppTitle[] = "tremik";

QLabel *pictureControl(QWidget *parent, const QRect &geometry)
{
    auto *label = new QLabel(parent);
    label->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // unscaled, from the top left corner
    label->setGeometry(geometry);
    return label;
}
} // namespace

frm_help::frm_help(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    Form_Load();
}

void frm_help::Form_Load()
{
    setWindowTitle(tr("Tremik Puzzle - Help"));
    // An empty icon of its own, so the window does not show the application's.
    setWindowIcon(QIcon());
    setFixedSize(layout::kClientWidth, layout::kClientHeight);

    txt_help = new QPlainTextEdit(this);
    txt_help->setGeometry(layout::kTextBox);
    txt_help->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    txt_help->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt_help->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txt_help->setReadOnly(true);
    // Read-only still lets the reader move, select and copy with the keyboard too.
    txt_help->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txt_help->setTabChangesFocus(true);

    const std::pair<std::int16_t, const char *> buttons[] = {
        {kRulesButton, QT_TR_NOOP("Rules")},
        {kAboutButton, QT_TR_NOOP("About")},
        {kOkButton, QT_TR_NOOP("OK")}};
    for (const auto &[index, text] : buttons) {
        auto *button = new QPushButton(tr(text), this);
        connect(button, &QPushButton::clicked, this, [this, index = index] {
            btn_help_Click(index);
        });
        btn_help[index] = button;
    }
    btn_help[kRulesButton]->setGeometry(layout::kRulesButton);
    btn_help[kAboutButton]->setGeometry(layout::kAboutButton);
    btn_help[kOkButton]->setGeometry(layout::kOkButton);
    btn_help[kOkButton]->setDefault(true);

    const qreal dpr = devicePixelRatioF();
    img_help2 = pictureControl(this, layout::kEmblem);
    img_help2->setPixmap(layouts::emblemPicture(dpr));
    img_logo = pictureControl(this, layout::kLogo);
    img_logo->setPixmap(layouts::logoPicture(dpr));
    img_logo->hide();
    img_help2->setAccessibleName(tr("The Halvek emblem"));
    img_logo->setAccessibleName(tr("The Halvek logo"));

    lbl_url = new LinkLabel(this);
    lbl_url->setText(QString::fromLatin1(kMakerHost));
    lbl_url->setGeometry(layout::kLink);
    lbl_url->setAlignment(Qt::AlignCenter);
    lbl_url->setFont(layout::linkFont());
    lbl_url->setAccessibleName(QString::fromLatin1(kMakerHost));
    lbl_url->setAccessibleDescription(tr("Opens the maker's web site"));
    // The platform's sans-serif runs wider than the face the box was drawn for, and
    // a link cut short is no link: widen it about its centre until the whole host
    // name shows, at most to the width of the logo above it.
    const int needed = lbl_url->fontMetrics().horizontalAdvance(lbl_url->text()) + 4;
    if (needed > layout::kLink.width()) {
        const int width = std::min(needed, layout::kLogo.width());
        const QRect designed = layout::kLink;
        lbl_url->setGeometry(designed.x() - (width - designed.width()) / 2, designed.y(), width,
                             designed.height());
    }
    QPalette palette = lbl_url->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    lbl_url->setPalette(palette);
    lbl_url->setAutoFillBackground(false);  // transparent: the window shows through
    connect(lbl_url, &LinkLabel::followed, this, &frm_help::lbl_url_Click);

    setTabOrder(txt_help, btn_help[kOkButton]);
    setTabOrder(btn_help[kOkButton], btn_help[kAboutButton]);
    setTabOrder(btn_help[kAboutButton], btn_help[kRulesButton]);
    setTabOrder(btn_help[kRulesButton], lbl_url);

    platform::centreOnScreen(this);
}

void frm_help::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Once per window: showing it again after a minimise, or coming back from the
    // browser that the link opened, leaves the page and the focus as they are.
    if (!m_activated) {
        m_activated = true;
        Form_Activate();
    }
}

void frm_help::Form_Activate()
{
    btn_help[kOkButton]->setFocus(Qt::OtherFocusReason);
    showPage(help_page == kAboutPage ? kAboutPage : kRulesPage);
}

void frm_help::showPage(std::int16_t page)
{
    const bool about = page == kAboutPage;
    DisplayHelp(QString::fromLatin1(about ? kAboutFile : kRulesFile));
    img_help2->setVisible(!about);
    img_logo->setVisible(about);
    lbl_url->setVisible(about);
}

void frm_help::btn_help_Click(std::int16_t index)
{
    switch (index) {
    case kRulesButton:
        showPage(kRulesPage);
        break;
    case kAboutButton:
        showPage(kAboutPage);
        break;
    case kOkButton:
        accept();
        break;
    default:
        break;
    }
}

void frm_help::DisplayHelp(const QString &file_name)
{
    // The player's languages as the default locale gives them: the system's, unless the
    // program has set another with QLocale::setDefault().
    const QString page = helpPageFile(file_name, QLocale().uiLanguages());
    txt_help->setPlainText(ReadHelpFile(platform::programFile(page)));
}

QString frm_help::ReadHelpFile(const QString &path)
{
    // Read-write where allowed, which also leaves an empty file behind where
    // there was none (never in an installed copy); read-only where the file or its
    // folder forbids writing. A page that is not a regular file (a FIFO would block for
    // good) is missing.
    const QByteArray name = QFile::encodeName(path);
    const platform::RegularFile opened =
        platform::openForByteAccess(name.constData(), missingHelpPage(path));
    if (opened.error != platform::OpenError::None)
        return QString();
    QByteArray bytes;
    const bool read = platform::readAtMost(opened.fd, kPageLimit, bytes);
    ::close(opened.fd);
    if (!read)
        return QString();
    // A longer page ends with its last whole line within the limit; a first line longer
    // than the limit leaves nothing to show.
    if (std::size_t(bytes.size()) > kPageLimit)
        bytes.truncate(bytes.lastIndexOf('\n', qsizetype(kPageLimit) - 1) + 1);
    // Every byte, line breaks and blanks included; only the decoding changes them.
    return QString::fromLocal8Bit(bytes);
}

void frm_help::lbl_url_Click()
{
    // The opener reports a failure only when it has given up, which can be long
    // after the help window has closed (a browser run in the foreground exiting
    // with an error); by then the box would belong to nothing on screen.
    QPointer<frm_help> window(this);
    platform::opener().open(QString::fromLatin1(kMakerAddress), [window] {
        if (!window)
            return;
        platform::boxes().show(window.data(), tr(kLinkFailed),
                               QString::fromLatin1(kAppTitle), platform::Icon::None);
    });
}
