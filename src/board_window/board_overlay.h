// board_window/board_overlay.h: what the board window draws over the pieces: the ring that
// marks a hinted piece, the caption near the board's bottom edge, the keyboard cursor, and
// the digits of a piece number being typed. It keeps nothing of the game: the window tells
// it what to draw, and the cursor and the digits are read from the board view.
#pragma once

#include "layouts/board_layout.h"

#include <QPixmap>
#include <QPointF>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>

class BoardView;

class BoardOverlay final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kNoSpot = -1;
    static constexpr int kPulseMs = 2000;   // how long a hint's ring pulses
    static constexpr int kNoticeMs = 2500;  // how long a notice stays

    // Covers the whole board and lets every click through to the spots below.
    explicit BoardOverlay(BoardView *board);

    // The board's size: everything is drawn that many times larger, and covers it again.
    void setScale(const layouts::BoardScale &scale);

    // A bright ring round spot that pulses for about two seconds and then stays until it
    // is cleared; kNoSpot clears it.
    void markHint(int spot);
    int hintSpot() const { return m_hintSpot; }

    // One short line centred near the board's bottom edge; empty clears it.
    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }
    // A line shown in the caption's place for a few seconds, over the caption.
    void showNotice(const QString &notice);
    QString notice() const { return m_notice; }

    // A piece on its way between two spots, drawn under the rings at top-left corner
    // topLeft (the overlay's own pixels, as the spots stand); nullptr when none.
    void setSlidingPiece(const QPixmap *picture, QPointF topLeft);

    // A brief shake of the cursor's ring: the piece under it cannot move.
    void shakeCursor();

    // The circle round a spot, in the board drawing's own pixels (at Normal size).
    static QRectF ringAround(int spot, qreal margin);
    // The keyboard cursor's ring round spot, in the overlay's pixels at the board's size.
    QRectF cursorRing(int spot) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void tick();

    const BoardView *m_board;
    layouts::BoardScale m_scale;
    const QPixmap *m_slidePicture = nullptr;
    QPointF m_slidePos;
    int m_hintSpot = kNoSpot;
    int m_shakeSpot = kNoSpot;
    QString m_caption;
    QString m_notice;
    QTimer m_timer, m_noticeTimer;
    qint64 m_hintStarted = 0, m_shakeStarted = -1;
};
