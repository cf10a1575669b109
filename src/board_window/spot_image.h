// board_window/spot_image.h: one spot of the board: shows a shared piece picture
// unscaled, and reports a click with its spot number.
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
    // While a piece slides onto the spot, the spot keeps its picture but paints nothing:
    // the piece is drawn on its way over the board.
    void setInFlight(bool inFlight);
    bool inFlight() const { return m_inFlight; }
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
    bool m_inFlight = false;
};
