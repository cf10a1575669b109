// board_window/board_overlay.cpp: painting the hint ring, the caption and the cursor.
#include "board_window/board_overlay.h"

#include "board_window/board_view.h"
#include "layouts/board_layout.h"

#include <QPainter>
#include <QPainterPath>

#include <chrono>
#include <cmath>

namespace {
constexpr int kTickMs = 40;
constexpr int kShakeMs = 300;
// Milliseconds on the monotonic clock: a change of the time of day never stalls a pulse.
qint64 nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

BoardOverlay::BoardOverlay(BoardView *board) : QWidget(board), m_board(board)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(0, 0, layouts::kBoardWidth, layouts::kBoardHeight);
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &BoardOverlay::tick);
    m_noticeTimer.setSingleShot(true);
    m_noticeTimer.setInterval(kNoticeMs);
    connect(&m_noticeTimer, &QTimer::timeout, this, [this] {
        m_notice.clear();
        update();
    });
    connect(board, &BoardView::marksChanged, this, [this] {
        // A shake belongs to the spot it was for.
        if (m_board->cursorSpot() != m_shakeSpot)
            m_shakeStarted = -1;
        update();
    });
}

void BoardOverlay::setScale(const layouts::BoardScale &scale)
{
    m_scale = scale;
    setGeometry(QRect(QPoint(0, 0), scale.board()));
    update();
}

QRectF BoardOverlay::cursorRing(int spot) const
{
    const QRectF ring = ringAround(spot, 3);
    const double f = m_scale.factor;
    return {ring.left() * f, ring.top() * f, ring.width() * f, ring.height() * f};
}

QRectF BoardOverlay::ringAround(int spot, qreal margin)
{
    const layouts::SpotPosition &p = layouts::kSpotPositions[spot];
    const qreal half = layouts::kSpotSize / 2.0;
    return QRectF(p.left - margin, p.top - margin, 2 * (half + margin), 2 * (half + margin));
}

void BoardOverlay::markHint(int spot)
{
    if (spot == m_hintSpot && spot == kNoSpot)
        return;
    m_hintSpot = spot;
    m_hintStarted = nowMs();
    if (spot != kNoSpot)
        m_timer.start();
    update();
}

void BoardOverlay::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

void BoardOverlay::showNotice(const QString &notice)
{
    m_notice = notice;
    m_noticeTimer.start();
    update();
}

void BoardOverlay::setSlidingPiece(const QPixmap *picture, QPointF topLeft)
{
    // Whole device pixels, so the piece's own pixels are copied as they are at any density.
    const qreal dpr = devicePixelRatioF();
    topLeft = QPointF(std::round(topLeft.x() * dpr) / dpr, std::round(topLeft.y() * dpr) / dpr);
    const auto area = [](const QPixmap *p, QPointF at) {
        return p ? QRectF(at, p->deviceIndependentSize()).toAlignedRect().adjusted(-1, -1, 1, 1)
                 : QRect();
    };
    // Where the piece was and where it is now: nothing of it stays behind.
    const QRect dirty = area(m_slidePicture, m_slidePos) | area(picture, topLeft);
    m_slidePicture = picture;
    m_slidePos = topLeft;
    update(dirty);
}

void BoardOverlay::shakeCursor()
{
    m_shakeSpot = m_board->cursorSpot();
    m_shakeStarted = nowMs();
    m_timer.start();
    update();
}

void BoardOverlay::tick()
{
    // The ring pulses for a while and then stays still until it is taken away: nothing
    // ticks while nothing moves.
    const qint64 now = nowMs();
    const bool pulsing = m_hintSpot != kNoSpot && now - m_hintStarted < kPulseMs;
    if (m_shakeStarted >= 0 && now - m_shakeStarted >= kShakeMs)
        m_shakeStarted = -1;
    if (!pulsing && m_shakeStarted < 0)
        m_timer.stop();
    update();
}

void BoardOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qint64 now = nowMs();

    if (m_slidePicture) {
        // Unscaled and cut to a spot's size, as a spot shows it: a 45 x 45 piece loses its
        // transparent right and bottom edges. The picture is already drawn at the board's
        // size.
        const qreal side = m_scale.scaled(layouts::kSpotSize);
        painter.save();
        painter.setClipRect(QRectF(m_slidePos, QSizeF(side, side)));
        painter.drawPixmap(m_slidePos, *m_slidePicture);
        painter.restore();
    }
    // The rest is drawn in the board drawing's own pixels, at the board's size: rings, lines
    // and words alike.
    painter.scale(m_scale.factor, m_scale.factor);

    if (m_hintSpot != kNoSpot) {
        // Two pulses a second: the ring breathes between thin and bold, and then rests bold.
        const qint64 age = now - m_hintStarted;
        const double phase = std::fmod(double(age) / 500.0, 1.0);
        const double swell = age >= kPulseMs ? 1.0 : 0.5 - 0.5 * std::cos(2 * M_PI * phase);
        painter.setPen(QPen(QColor(255, 230, 60), 3 + 3 * swell));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ringAround(m_hintSpot, 4 + 3 * swell));
    }

    const int cursorSpot = m_board->cursorSpot();
    if (cursorSpot != kNoSpot) {
        qreal dx = 0;
        if (m_shakeStarted >= 0)
            dx = 4 * std::sin(double(now - m_shakeStarted) / kShakeMs * 6 * M_PI);
        // The link's dotted focus line made bolder, in white over black so that it
        // shows on any colour.
        const QRectF ring = ringAround(cursorSpot, 3).translated(dx, 0);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 5));
        painter.drawEllipse(ring);
        QPen dots(Qt::white, 3, Qt::DotLine);
        painter.setPen(dots);
        painter.drawEllipse(ring);
    }

    const QString entry = m_board->entry();
    if (!entry.isEmpty()) {
        // Under the ring's lowest spots, centred on the hub, clear of the hint's caption.
        QFont font = this->font();
        font.setBold(true);
        font.setPointSizeF(9);
        painter.setFont(font);
        const QString text = tr("Piece %1 \u2013 Enter to move").arg(entry);
        const QFontMetrics metrics(font);
        const int width = metrics.horizontalAdvance(text) + 12;
        const int height = metrics.height() + 4;
        const QRectF hub = ringAround(0, 0);
        const QRect box(int(hub.center().x()) - width / 2, layouts::kSpotPositions[8].top
                        + layouts::kSpotSize + 12, width, height);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 170));
        painter.drawRoundedRect(box, 4, 4);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, text);
    }

    const QString caption = m_notice.isEmpty() ? m_caption : m_notice;
    if (!caption.isEmpty()) {
        QFont font = this->font();
        font.setBold(true);
        font.setPointSizeF(10);
        painter.setFont(font);
        const QFontMetrics metrics(font);
        const int width = metrics.horizontalAdvance(caption) + 16;
        const int height = metrics.height() + 6;
        const QRect box((layouts::kBoardWidth - width) / 2, layouts::kBoardHeight - height - 8,
                        width, height);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 170));
        painter.drawRoundedRect(box, 6, 6);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, caption);
    }
}
