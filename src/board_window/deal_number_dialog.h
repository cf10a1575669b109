// board_window/deal_number_dialog.h: File > New Game by Number: a difficulty and a deal
// number, from the keyboard alone. The difficulty list has the focus first, so that E, M
// or H picks one; Tab goes on to the number; Return is OK and Escape is Cancel. Both
// fields carry names for screen readers.
#pragma once

#include "solver/numbered_deal.h"

#include <QDialog>

#include <cstdint>

class QDialogButtonBox;
class QListWidget;
class QSpinBox;

class DealNumberDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit DealNumberDialog(QWidget *parent = nullptr);

    // The fields, opened with the last deal asked for this run, or Easy 1.
    solver::Difficulty difficulty() const;
    std::uint32_t number() const;
    void setDeal(solver::Difficulty difficulty, std::uint32_t number);

    QListWidget *difficultyList() const { return m_difficulty; }
    QSpinBox *numberField() const { return m_number; }
    QDialogButtonBox *buttons() const { return m_buttons; }

private:
    QListWidget *m_difficulty;
    QSpinBox *m_number;
    QDialogButtonBox *m_buttons;
};
