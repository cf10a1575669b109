// board_window/frm_brd.h: the board window: start-up and sizing, the menus, the win
// sequence, Save and Load, and the Move menu's help for the player. The game itself (the
// position, its history and the mode of play) is the session's; the window forwards
// commands to it and draws what it holds.
#pragma once

#include "board_window/solver_worker.h"
#include "engine/session.h"

#include <QByteArray>
#include <QMainWindow>
#include <QPixmap>
#include <QTimer>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QProgressDialog;
class BoardKeys;
class BoardOverlay;
class SpotImage;

class frm_brd final : public QMainWindow
{
    Q_OBJECT
public:
    static const QString kCaption;
    static constexpr int kPlaybackMs = 300;   // between the moves Solve plays
    static constexpr int kSearchLimitMs = 30000;

    // Runs the window's load: sizes and centres it, places the spots, reads the
    // click sound and puts the board into its start-up state. On a large-font
    // display it says so and ends the program instead; refused() then is true
    // and the window must not be shown.
    explicit frm_brd(QWidget *parent = nullptr);
    ~frm_brd() override;

    bool refused() const { return m_refused; }
    const engine::Board &board() const { return m_session.board(); }
    const engine::Session &session() const { return m_session; }
    BoardOverlay *overlay() const { return m_overlay; }
    BoardKeys *keys() const { return m_keys; }
    // The solver's thread, made at the first command that needs it.
    SolverWorker *solverWorker() const { return m_worker.get(); }

    // Controls, under the names the game's code and its tests use.
    std::array<SpotImage *, engine::kSpots> img_brdarray{};
    std::array<QPixmap, engine::kSpots> img_piece;  // item n: the picture of piece n; 0 the blank
    QMenu *mnu_file = nullptr, *mnu_random = nullptr, *mnu_move = nullptr, *mnu_help = nullptr;
    QAction *mnu_new = nullptr, *mnu_savegame = nullptr, *mnu_loadgame = nullptr,
            *mnu_exit = nullptr, *mnu_rules = nullptr, *mnu_about = nullptr;
    QAction *mnu_easy = nullptr, *mnu_medium = nullptr, *mnu_hard = nullptr;
    QAction *mnu_undo = nullptr, *mnu_redo = nullptr, *mnu_hint = nullptr,
            *mnu_solve = nullptr;

    QString app_folder;      // the program folder, ending in "/"
    QByteArray click_sound;  // CLICK.WAV, read once; empty makes moves silent

    // Handlers.
    void img_brdarray_Click(std::int16_t index);
    void mnu_new_Click();
    void mnu_savegame_Click();
    void mnu_loadgame_Click();
    void mnu_exit_Click();
    void mnu_rules_Click();
    void mnu_about_Click();
    enum class Difficulty { Easy, Medium, Hard };
    // A random deal of the difficulty, found in the background; the board changes when
    // it comes.
    void mnu_random_Click(Difficulty difficulty);
    void mnu_undo_Click();
    void mnu_redo_Click();
    void mnu_hint_Click();
    void mnu_solve_Click();

    // The line the win window shows under its message for the game as it stands.
    QString scoreLine() const;

    // Deals a whole arrangement as New Game deals the fixed one: unlocked, Save and Load
    // offered, a new history. shortest is its shortest solution's length when known.
    void dealGame(const engine::Position &position, std::optional<int> shortest);
    // The pace of the moves Solve plays out.
    void setPlaybackPace(std::chrono::milliseconds pace) { m_playback.setInterval(pace); }

signals:
    // A hint's words, as its caption shows them; empty when the hint is gone.
    void hintShown(const QString &words);
    // A random deal has been put on the board.
    void randomDealt();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void buildMenus();
    void FirstTimeConfig();
    void InitNewGame();
    bool MovePiece(std::int16_t index);
    void GameWin();
    void LoadSavedGame(const engine::Position &values);
    void showSpots();
    void showMenuStates();
    void showHelp(std::int16_t page);
    void setAppFolder();
    QString savedGamePath();

    // After every change of the position: one click per move, the pictures, the
    // menus, and the hint that no longer fits.
    void showMoves(const std::vector<engine::Move> &moves);
    void afterNewHistory();
    // An Undo or a Redo as the session made it (nothing when it had none to make).
    void showHistoryMove(std::optional<engine::Move> move);
    // Stops a solution being played out; true when one was.
    bool stopPlayback();
    void playNextMove();

    // What the player asked the solver for and is still waiting on.
    enum class Waiting { Nothing, Hint, Solve };
    // A shortest solution of the board as it stands, for a hint or for Solve.
    void askSolver(Waiting what);
    SolverWorker &worker();
    void onAnswer(const SolverWorker::Answer &answer);
    void onBuilding(int done, int total);
    void onBuildEnded();
    void showHint();
    void startPlayback();
    void clearHint();
    void measureStart();

    engine::Session m_session;
    bool m_refused = false;
    BoardOverlay *m_overlay = nullptr;
    BoardKeys *m_keys = nullptr;  // keyboard play and what screen readers are told
    std::unique_ptr<SolverWorker> m_worker;
    QProgressDialog *m_progress = nullptr;
    QTimer m_playback;
    Waiting m_waiting = Waiting::Nothing;
    bool m_swallowRelease = false;  // the press that stopped a playback ends no click
    std::uint64_t m_dealStamp = 0;  // the random deal asked for last
};
