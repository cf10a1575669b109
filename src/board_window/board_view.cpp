// board_window/board_view.cpp: painting the board and keeping the keyboard's marks.
#include "board_window/board_view.h"

#include <QPaintEvent>
#include <QPainter>

BoardView::BoardView(QWidget *parent) : QWidget(parent)
{
    // The widget promises to paint every pixel it is asked for, so Qt skips erasing first;
    // paintEvent keeps that promise by filling the exposed rectangle before drawing the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Board"));
}

void BoardView::setBackground(const QPixmap &background)
{
    m_background = background;
    update();
}

void BoardView::setCursorSpot(int spot)
{
    // Setting the same spot again emits nothing, so each marksChanged reports a real change that
    // the overlay must repaint.
    if (spot == m_cursorSpot)
        return;
    m_cursorSpot = spot;
    emit marksChanged();
}

void BoardView::setEntry(const QString &digits)
{
    if (digits == m_entry)
        return;
    m_entry = digits;
    emit marksChanged();
}

void BoardView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    painter.drawPixmap(0, 0, m_background);
}
