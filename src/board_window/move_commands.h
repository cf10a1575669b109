// board_window/move_commands.h: the Move menu's help for the player: Undo and Redo, the
// hint, the solution played out, random deals, and the solver's thread behind them. It asks
// the session what may happen and tells it what happened; the window draws the result.
#pragma once

#include "engine/session.h"
#include "solver_thread/solver_worker.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <optional>

#include <functional>
#include <memory>

class Beat;
class QProgressDialog;
class QWidget;
class SessionSignals;

class MoveCommands final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPlaybackMs = 300;  // between the moves Solve plays
    static constexpr int kSearchLimitMs = 30000;
    static constexpr int kHintMs = 10000;  // a hint stays until a move, or this long
    using Difficulty = solver::Difficulty;

    // window: the parent of the progress dialog and the boxes; board: the board view,
    // where a press stops a playback; winTest: the window's win sequence, run after a
    // move that may have solved the board. Watches every key and press in the program.
    MoveCommands(engine::Session &session, SessionSignals &sessionSignals, QWidget *window,
                 QWidget *board, std::function<void()> winTest);
    ~MoveCommands() override;

    void undo();
    void redo();
    void hint();
    void solve();
    // A random deal of the difficulty: a deal number drawn at random, dealt as
    // dealNumber deals it.
    void randomDeal(Difficulty difficulty);
    // The deal of that difficulty and number (1..999999), found in the background; the
    // board changes when it comes, if the board is still as it was.
    void dealNumber(Difficulty difficulty, std::uint32_t number);
    // The game's shortest length, searched in the background, but only where the tables
    // need no build: a score is not worth seconds of work.
    void measureStart();

    // The live distance to the solved board, searched in the background after each move
    // while wanted; a plan being followed needs no search.
    void setDistanceWanted(bool wanted);
    // The shortest number of moves left from the board as it stands, when known.
    std::optional<int> distance() const;
    // How long a hint stays when no move comes; kHintMs unless a test sets it.
    void setHintLife(std::chrono::milliseconds life) { m_hintLife.setInterval(life); }

    // The solver's thread, made at the first command that needs it.
    SolverWorker *worker() const { return m_worker.get(); }

    // "Move piece 14 (81 to go)" for the hint shown, empty when none is.
    static QString hintWords(const engine::Session &session);
    // The line the win window shows under its message for the game as it stands; for a
    // numbered deal it begins with the deal's name: "Medium deal 48213: solved in 52 moves."
    static QString scoreLine(const engine::Session &session);

signals:
    // A hint has been shown (again): its words.
    void hintShown(const QString &words);
    // A line for screen readers that goes with no move: "Thinking…".
    void spoken(const QString &line);
    // Solve has started to play a solution out.
    void playbackStarted();
    // A random deal has been put on the board.
    void randomDealt();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The score line without the deal's name.
    static QString withoutName(const engine::Session &session);
    SolverWorker &ensureWorker();
    void ask(engine::Request request);
    // The shortest length from the board as it stands, where the session knows it.
    std::optional<int> knownShortest() const;
    void askDeal(Difficulty difficulty, std::uint32_t number);
    void onChanged();
    void onAnswer(const SolverWorker::Answer &answer);
    void onBuilding(int done, int total);
    void onBuildEnded();
    void showHint();
    void startPlayback();
    void playNextMove();
    void measureDistance();

    engine::Session &m_session;
    QWidget *m_window;
    QWidget *m_board;
    std::function<void()> m_winTest;
    std::unique_ptr<SolverWorker> m_worker;
    QProgressDialog *m_progress = nullptr;
    Beat *m_beat = nullptr;
    bool m_swallowRelease = false;  // the press that stopped a playback ends no click
    std::uint64_t m_seenGeneration = 0, m_seenGame = 0;
    bool m_distanceWanted = false;
    std::uint64_t m_distanceAsked = 0;  // the generation last measured
    QTimer m_hintLife;
    engine::Origin m_dealAsked;  // the deal on its way: its difficulty and number
};
