// help_window/link_label.h: a label that acts as a web link: the hand pointer over
// it, and a click (press and release on it) reports that the link was followed.
#pragma once

#include <QLabel>

class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LinkLabel(QWidget *parent = nullptr);

signals:
    // A left click that began and ended on the label, or Enter or Space while the
    // label has the keyboard focus. Never sent while the label is hidden.
    void followed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_pressed = false;  // the left button went down on the label and has not left it
};
