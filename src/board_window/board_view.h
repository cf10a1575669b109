// board_window/board_view.h: the client area under the menu bar: the board picture, and
// what the keyboard has marked on it (the cursor's spot and the digits typed so far).
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class BoardView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kNoSpot = -1;

    // The one control of the board window that takes the keyboard focus.
    explicit BoardView(QWidget *parent);

    // The board picture, painted unscaled at its logical size: the window draws it at the
    // board's size.
    void setBackground(const QPixmap &background);

    // The spot the keyboard cursor stands on, kNoSpot before the first board key;
    // screen readers see it as the focused spot while the board has the focus.
    int cursorSpot() const { return m_cursorSpot; }
    void setCursorSpot(int spot);
    // The digits of a piece number being typed; empty when none.
    QString entry() const { return m_entry; }
    void setEntry(const QString &digits);

signals:
    // The cursor or the typed digits changed: what is drawn over the board is out of date.
    void marksChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_background;
    int m_cursorSpot = kNoSpot;
    QString m_entry;
};
