// help_window/link_label.cpp: the link's press, release and key handling.
#include "help_window/link_label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include "layouts/pictures.h"

LinkLabel::LinkLabel(QWidget *parent) : QLabel(parent)
{
    // Qt swaps the pointer on enter and leave by itself; the label needs no hover code.
    setCursor(layouts::handCursor());
    // Labels take no focus of their own; the link does, so the keyboard can reach it.
    setFocusPolicy(Qt::TabFocus);
}

void LinkLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseMoveEvent(QMouseEvent *event)
{
    // Leaving the label with the button held gives the click up for good: coming
    // back before the release does not revive it.
    if (m_pressed && !rect().contains(event->position().toPoint()))
        m_pressed = false;
    QLabel::mouseMoveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    const bool click = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit followed();
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (event->modifiers() & ~Qt::KeypadModifier)
            break;
        // Accepted here, so a dialog's default button does not take Enter as well.
        event->accept();
        if (!event->isAutoRepeat())
            emit followed();
        return;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // Without a ring the keyboard user could not see where the focus went.
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(backgroundRole());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
