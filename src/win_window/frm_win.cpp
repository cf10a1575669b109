// win_window/frm_win.cpp: the win picture, its label and OK, and the applause.
#include "win_window/frm_win.h"

#include "layouts/pictures.h"
#include "layouts/window_layouts.h"
#include "platform/file_locations.h"
#include "platform/services.h"
#include "platform/window_placement.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

frm_win::frm_win(QWidget *parent, const QString &score)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    Form_Load(score);
}

void frm_win::Form_Load(const QString &score)
{
    setWindowTitle(QStringLiteral("Tremik Puzzle"));  // the name, the same in every language
    setWindowIcon(QIcon());
    setModal(true);
    setFixedSize(layouts::win::kWidth, layouts::win::kHeight);
    // The picture carries the English heading; a translated one is written over the
    // panel without it, as the picture would have drawn it.
    const QString heading = tr("Well Done!");
    if (heading == QLatin1String("Well Done!")) {
        m_picture = layouts::winPicture(devicePixelRatioF());
    } else {
        m_picture = layouts::winPanelPicture(devicePixelRatioF());
        m_heading = heading;
    }

    btn_OK = new QPushButton(tr("OK"), this);
    btn_OK->setGeometry(layouts::win::kOkButton);
    btn_OK->setDefault(true);
    connect(btn_OK, &QPushButton::clicked, this, &frm_win::btn_OK_Click);

    lbl_win = new QLabel(tr("You have solved the Tremik Puzzle."), this);
    lbl_win->setFont(layouts::win::labelFont());
    lbl_win->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lbl_win->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lbl_win->setWordWrap(true);
    lbl_win->setGeometry(layouts::win::kLabel);

    lbl_score = new QLabel(score, this);
    lbl_score->setObjectName(QStringLiteral("lbl_score"));
    lbl_score->setFont(layouts::win::scoreFont());
    lbl_score->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lbl_score->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lbl_score->setWordWrap(true);
    lbl_score->setGeometry(layouts::win::kScore);
    // The longest lines (a numbered deal, hints, and what became of the results) can need
    // a fourth line: the label then grows into the margin under it rather than cut it off.
    const int needed = lbl_score->heightForWidth(layouts::win::kScore.width());
    if (needed > layouts::win::kScore.height())
        lbl_score->resize(layouts::win::kScore.width(),
                          std::min(needed, layouts::win::kHeight - 4 - layouts::win::kScore.top()));
    lbl_score->setVisible(!score.isEmpty());

    // The heading is drawn in the picture; screen readers get it as the window's name.
    // The message and the score line are read from the two labels as the window comes
    // up, and from nowhere else: a description of the window or of OK would be read too,
    // and the player would hear the message two or three times.
    setAccessibleName(heading);

    setTabOrder(btn_OK, lbl_win);
    platform::centreOnScreen(this);
}

void frm_win::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
    if (m_heading.isEmpty())
        return;
    // A long heading first loses the spacing between its letters, then size.
    QFont font = layouts::win::headingFont();
    const auto width = [&font, this] { return QFontMetricsF(font).horizontalAdvance(m_heading); };
    while (width() > layouts::win::kHeadingWidth && font.letterSpacing() > 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, font.letterSpacing() - 1);
    while (width() > layouts::win::kHeadingWidth && font.pixelSize() > 20)
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The letter spacing also follows the last letter; the centre leaves it out.
    const QPointF at(layouts::win::kHeadingCentre - (width() - font.letterSpacing()) / 2,
                     layouts::win::kHeadingBaseline);
    painter.setOpacity(0.7);
    painter.setPen(QColor(0x2c, 0x3f, 0x5a));
    painter.drawText(at + QPointF(2.5, 2.5), m_heading);
    painter.setOpacity(1.0);
    painter.setPen(Qt::white);
    painter.drawText(at, m_heading);
}

void frm_win::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A modal window becomes active once per showing, right as it comes up.
    if (!m_activated) {
        m_activated = true;
        Form_Activate();
    }
}

void frm_win::Form_Activate()
{
    // A missing or unusable file plays nothing; a click still sounding gives way.
    platform::sound().playFile(platform::programFile(QStringLiteral("SOUND/APPLAUS.WAV")));
}

void frm_win::btn_OK_Click()
{
    // The applause is not stopped: it plays on until it ends or a click replaces it.
    accept();
}
