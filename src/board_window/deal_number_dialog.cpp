// board_window/deal_number_dialog.cpp: the fields, their labels and their order.
#include "board_window/deal_number_dialog.h"

#include "board_window/game_names.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The list's rows follow this order, and difficulty() and setDeal() map rows to difficulties
// through it; their bound of 3 is this array's length.
constexpr solver::Difficulty kDifficulties[] = {
    solver::Difficulty::Easy, solver::Difficulty::Medium, solver::Difficulty::Hard};
} // namespace

DealNumberDialog::DealNumberDialog(QWidget *parent)
    : QDialog(parent), m_difficulty(new QListWidget(this)), m_number(new QSpinBox(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setWindowTitle(tr("New Game by Number"));
    for (solver::Difficulty d : kDifficulties)
        m_difficulty->addItem(game_names::difficultyTitle(d));
    // A row is chosen from the start, so the list opens on Easy rather than with no selection.
    m_difficulty->setCurrentRow(0);
    // Three rows, no scrolling: the list is as tall as its items.
    m_difficulty->setFixedHeight(m_difficulty->sizeHintForRow(0) * 3
                                 + 2 * m_difficulty->frameWidth());
    m_difficulty->setAccessibleName(tr("Difficulty"));
    m_difficulty->setAccessibleDescription(tr("Type E, M or H to pick one"));

    // The spin box keeps its value inside this range, so number() returns only numbers within it.
    m_number->setRange(int(solver::kFirstDealNumber), int(solver::kLastDealNumber));
    m_number->setValue(int(solver::kFirstDealNumber));
    m_number->setAccessibleName(tr("Deal number"));
    m_number->setAccessibleDescription(tr("1 to 999999"));

    auto *difficultyLabel = new QLabel(tr("&Difficulty:"), this);
    difficultyLabel->setBuddy(m_difficulty);
    auto *numberLabel = new QLabel(tr("&Number:"), this);
    numberLabel->setBuddy(m_number);
    auto *form = new QFormLayout;
    form->addRow(difficultyLabel, m_difficulty);
    form->addRow(numberLabel, m_number);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_buttons);
    // The dialog takes its layout's preferred size and cannot be resized, so the three-row list
    // keeps its height.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Return in either field reaches the dialog, which presses OK.
    m_buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Tab goes from the list to the number and then to the buttons, matching the order of the
    // form.
    setTabOrder(m_difficulty, m_number);
    setTabOrder(m_number, m_buttons);
    // The list has the focus when the dialog opens, so a typed letter picks a difficulty at once.
    m_difficulty->setFocus();
}

solver::Difficulty DealNumberDialog::difficulty() const
{
    const int row = m_difficulty->currentRow();
    // A row outside 0 to 2, such as -1 when nothing is selected, gives Easy.
    return row >= 0 && row < 3 ? kDifficulties[row] : solver::Difficulty::Easy;
}

std::uint32_t DealNumberDialog::number() const
{
    return std::uint32_t(m_number->value());
}

void DealNumberDialog::setDeal(solver::Difficulty difficulty, std::uint32_t number)
{
    // A difficulty that is not in the table leaves the current row as it was.
    for (int row = 0; row < 3; ++row)
        if (kDifficulties[row] == difficulty)
            m_difficulty->setCurrentRow(row);
    // A number outside the spin box's range is clamped to the nearest end of it.
    m_number->setValue(int(number));
}
