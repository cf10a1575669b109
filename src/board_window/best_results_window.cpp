// board_window/best_results_window.cpp: the table of best results.
#include "board_window/best_results_window.h"


#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The en dash shown in a cell with no result: bestText uses it when the tally has no best, and
// lastText when nothing has been won.
const QString kNone = QStringLiteral("\u2013");

// With moves 52, par 48 and hints 1 this gives "52 / 48, 1 hint"; with par 0 and hints 0 it gives
// just "52".
QString movesText(int moves, int par, int hints)
{
    // Moves over par when par is known, as the best is judged; the hints after them.
    QString text = par > 0 ? QStringLiteral("%1 / %2").arg(moves).arg(par)
                           : QString::number(moves);
    // One hint has its own string. More hints use tr's %n plural form, and the moves text is
    // filled in afterwards by arg.
    if (hints == 1)
        return BestResultsWindow::tr("%1, 1 hint").arg(text);
    if (hints > 1)
        return BestResultsWindow::tr("%1, %n hints", nullptr, hints).arg(text);
    return text;
}
} // namespace

BestResultsWindow::BestResultsWindow(const results::Tallies &tallies, QWidget *parent)
    : QDialog(parent), m_table(new QTableWidget(int(results::kKinds.size()), 3, this)),
      m_close(new QPushButton(tr("&Close"), this))
{
    setWindowTitle(tr("Best Results"));
    m_table->setHorizontalHeaderLabels({tr("Won"), tr("Best (moves / par, hints)"), tr("Last")});
    m_table->setAccessibleName(tr("Best results"));
    // Rows follow the order of results::kKinds, and each row is headed by kindName. The table was
    // built with exactly that many rows and three columns.
    for (std::size_t row = 0; row < results::kKinds.size(); ++row) {
        const results::Kind kind = results::kKinds[row];
        const results::Tally &tally = results::tallyOf(tallies, kind);
        m_table->setVerticalHeaderItem(int(row), new QTableWidgetItem(kindName(kind)));
        const QString cells[] = {QString::number(tally.won), bestText(tally), lastText(tally)};
        for (int column = 0; column < 3; ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            // Enabled and selectable but not editable, so the keyboard and screen readers can move
            // from cell to cell while the text stays fixed; NoEditTriggers below also keeps
            // editors from opening.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            m_table->setItem(int(row), column, item);
        }
    }
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As large as its cells and headings, so that nothing scrolls. Measured from the size
    // hints: the headers have no size of their own until the window is laid out.
    m_table->resizeColumnsToContents();
    m_table->resizeRowsToContents();
    // The fixed width adds the row-heading column, the frame on both sides and each column. For
    // example, a 100 heading, frame 1 and columns 30, 120 and 60 give 100 + 2 + 38 + 128 + 68 =
    // 336.
    int width = m_table->verticalHeader()->sizeHint().width() + 2 * m_table->frameWidth();
    for (int column = 0; column < 3; ++column) {
        const int wide = std::max(m_table->columnWidth(column),
                                  m_table->horizontalHeader()->sectionSizeHint(column));
        // The same 8 is added to the column and to the running width, so the table's fixed size
        // matches the columns it sets.
        m_table->setColumnWidth(column, wide + 8);
        width += wide + 8;
    }
    int height = m_table->horizontalHeader()->sizeHint().height() + 2 * m_table->frameWidth();
    for (int row = 0; row < m_table->rowCount(); ++row)
        height += m_table->rowHeight(row);
    // With both scroll bars off and a size that covers every cell, nothing can be scrolled out of
    // view.
    m_table->setFixedSize(width, height);

    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    m_close->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addLayout(buttons);
    // SetFixedSize sizes the dialog to its layout's size hint and keeps the player from resizing
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_close->setFocus();
}

QString BestResultsWindow::kindName(results::Kind kind)
{
    switch (kind) {
    case results::Kind::Deal: return tr("New Game");
    case results::Kind::Easy: return tr("Easy deals");
    case results::Kind::Medium: return tr("Medium deals");
    case results::Kind::Hard: return tr("Hard deals");
    case results::Kind::Loaded: return tr("Loaded games");
    }
    // This is reached only for a kind value outside the listed cases, and it gives an empty
    // heading.
    return QString();
}

QString BestResultsWindow::bestText(const results::Tally &tally)
{
    if (!tally.hasBest())
        return kNone;
    return movesText(tally.bestMoves, tally.bestPar, tally.bestHints);
}

QString BestResultsWindow::lastText(const results::Tally &tally)
{
    // The last result is judged by wins alone: with no game won there is nothing to show.
    if (tally.won == 0)
        return kNone;
    return movesText(tally.lastMoves, tally.lastPar, tally.lastHints);
}
