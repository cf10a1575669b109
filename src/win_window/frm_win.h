// win_window/frm_win.h: the congratulations window, shown modally on a solved board.
#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;
class QPushButton;

class frm_win final : public QDialog
{
    Q_OBJECT
public:
    // Runs the window's load: size, controls and centring. score is the line shown
    // under the message; empty shows none.
    explicit frm_win(QWidget *parent = nullptr, const QString &score = QString());

    QPushButton *btn_OK = nullptr;
    QLabel *lbl_win = nullptr;
    QLabel *lbl_score = nullptr;

    // Only OK closes the window: Escape does nothing here.
    void reject() override {}

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load(const QString &score);
    void Form_Activate();
    void btn_OK_Click();

    QPixmap m_picture;
    QString m_heading;  // written over the picture; empty when the picture has its own
    bool m_activated = false;
};
