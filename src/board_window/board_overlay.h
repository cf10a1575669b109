// board_window/board_overlay.h: what the board window draws over the pieces: the ring that
// marks a hinted piece, the caption near the board's bottom edge, the keyboard cursor, and
// the digits of a piece number being typed.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>

class BoardOverlay final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kNoSpot = -1;
    static constexpr int kPulseMs = 2000;  // how long a hint's ring pulses

    // Covers the whole board and lets every click through to the spots below.
    explicit BoardOverlay(QWidget *board);

    // A bright ring that pulses round spot for about two seconds; kNoSpot clears it.
    void markHint(int spot);
    int hintSpot() const { return m_hintSpot; }

    // One short line centred near the board's bottom edge; empty clears it.
    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }

    // The keyboard cursor: a bold focus ring round spot; kNoSpot hides it.
    void setCursorSpot(int spot);
    int cursorSpot() const { return m_cursorSpot; }
    // A brief shake of the cursor's ring: the piece under it cannot move.
    void shakeCursor();

    // The digits typed so far, in a small caption under the ring; empty clears it.
    void setEntry(const QString &digits);
    QString entry() const { return m_entry; }

    // The circle round a spot, in board pixels.
    static QRectF ringAround(int spot, qreal margin);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void tick();

    int m_hintSpot = kNoSpot;
    int m_cursorSpot = kNoSpot;
    QString m_caption;
    QString m_entry;
    QTimer m_timer;
    qint64 m_hintStarted = 0, m_shakeStarted = -1;
};
