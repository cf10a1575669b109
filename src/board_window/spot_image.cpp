// board_window/spot_image.cpp: painting and clicks of the spots and the board.
#include "board_window/spot_image.h"

#include <QMouseEvent>
#include <QPainter>

SpotImage::SpotImage(std::int16_t index, QWidget *parent) : QWidget(parent), m_index(index)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

void SpotImage::setPicture(const QPixmap *picture)
{
    if (picture == m_picture)
        return;
    m_picture = picture;
    update();
}

void SpotImage::setInFlight(bool inFlight)
{
    if (inFlight == m_inFlight)
        return;
    m_inFlight = inFlight;
    update();
}

void SpotImage::paintEvent(QPaintEvent *)
{
    if (!m_picture || m_inFlight)
        return;
    // Unscaled from the top-left corner: a 45 x 45 piece loses its transparent
    // right and bottom edges to the 42 x 42 spot.
    QPainter(this).drawPixmap(0, 0, *m_picture);
}

void SpotImage::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void SpotImage::mouseReleaseEvent(QMouseEvent *event)
{
    // A click is a press and a release on the same spot; sliding off cancels it.
    const bool click = m_pressed && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit clicked(m_index);
}
