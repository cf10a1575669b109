// board_window/spot_image.h: one spot of the board: shows a shared piece picture
// unscaled, and reports a click with its spot number; and the board under the spots.
#pragma once

#include <QWidget>

#include <cstdint>

class SpotImage final : public QWidget
{
    Q_OBJECT
public:
    SpotImage(std::int16_t index, QWidget *parent);

    // The picture is not copied: the spot shows the very object it is given, or
    // nothing for nullptr. Transparent pixels let the board show through.
    void setPicture(const QPixmap *picture);
    const QPixmap *picture() const { return m_picture; }
    std::int16_t index() const { return m_index; }

    // The screen reader's "Move" action on the spot: reported, not acted on here.
    void requestMove() { emit moveRequested(m_index); }

signals:
    void clicked(std::int16_t index);
    void moveRequested(std::int16_t index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    const std::int16_t m_index;
    const QPixmap *m_picture = nullptr;
    bool m_pressed = false;
};

// The client area under the menu bar: paints the board picture once, unscaled. It is
// the one control of the board window that takes the keyboard focus.
class BoardView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kNoSpot = -1;

    BoardView(const QPixmap &background, QWidget *parent);

    // The spot the keyboard cursor stands on, kNoSpot before the first board key;
    // screen readers see it as the focused spot while the board has the focus.
    int cursorSpot() const { return m_cursorSpot; }
    void setCursorSpot(int spot) { m_cursorSpot = spot; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_background;
    int m_cursorSpot = kNoSpot;
};
