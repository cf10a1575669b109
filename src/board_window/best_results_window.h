// board_window/best_results_window.h: File > Best Results: a small modal window with one
// row a kind of game (columns Won, Best, Last) and a Close button, nothing else.
#pragma once

#include "results/results_file.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

class BestResultsWindow final : public QDialog
{
    Q_OBJECT
public:
    // Shows tallies as they are; a file that could not be read shows as no results.
    BestResultsWindow(const results::Tallies &tallies, QWidget *parent = nullptr);

    QTableWidget *table() const { return m_table; }
    QPushButton *closeButton() const { return m_close; }

    // "Medium deals"; the row's heading for kind.
    static QString kindName(results::Kind kind);
    // "52 / 48, 1 hint" for a best or a last; "–" when there is none.
    static QString bestText(const results::Tally &tally);
    static QString lastText(const results::Tally &tally);

private:
    QTableWidget *m_table;
    QPushButton *m_close;
};
