// board_window/frm_brd.h: the board window: start-up and sizing, the menus, the click path,
// the win sequence, and Save and Load. The game itself (the position, its history, the mode
// of play and what may happen now) is the session's: every input asks its gate once, and the
// window redraws from it whenever it says something changed.
#pragma once

#include "board_window/move_commands.h"
#include "engine/session.h"
#include "layouts/board_layout.h"
#include "options/options.h"

#include <QByteArray>
#include <QMainWindow>
#include <QPixmap>

#include <array>
#include <cstdint>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class Announcer;
class BoardKeys;
class BoardOverlay;
class BoardView;
class PieceSlide;
class ResultsKeeper;
class SessionSignals;
class SpotImage;

class frm_brd final : public QMainWindow
{
    Q_OBJECT
public:
    static const QString kCaption;

    // Runs the window's load: sizes and centres it, places the spots, reads the
    // click sound and puts the board into its start-up state. On a large-font
    // display it says so and ends the program instead; refused() then is true
    // and the window must not be shown.
    explicit frm_brd(QWidget *parent = nullptr);
    ~frm_brd() override;

    bool refused() const { return m_refused; }
    const engine::Board &board() const { return m_session.board(); }
    const engine::Session &session() const { return m_session; }
    SessionSignals *sessionSignals() const { return m_signals; }
    BoardOverlay *overlay() const { return m_overlay; }
    BoardKeys *keys() const { return m_keys; }
    MoveCommands *commands() const { return m_commands; }
    PieceSlide *slide() const { return m_slide; }
    // The solver's thread, made at the first command that needs it.
    SolverWorker *solverWorker() const { return m_commands->worker(); }

    // Controls, under the names the game's code and its tests use.
    std::array<SpotImage *, engine::kSpots> img_brdarray{};
    std::array<QPixmap, engine::kSpots> img_piece;  // item n: the picture of piece n; 0 the blank
    QMenu *mnu_file = nullptr, *mnu_random = nullptr, *mnu_move = nullptr,
          *mnu_options = nullptr, *mnu_help = nullptr;
    QAction *mnu_new = nullptr, *mnu_savegame = nullptr, *mnu_loadgame = nullptr,
            *mnu_exit = nullptr, *mnu_rules = nullptr, *mnu_about = nullptr;
    QAction *mnu_easy = nullptr, *mnu_medium = nullptr, *mnu_hard = nullptr;
    QAction *mnu_number = nullptr, *mnu_results = nullptr;
    QAction *mnu_undo = nullptr, *mnu_redo = nullptr, *mnu_restart = nullptr,
            *mnu_hint = nullptr, *mnu_solve = nullptr;
    QAction *mnu_sound = nullptr, *mnu_animate = nullptr, *mnu_movecount = nullptr,
            *mnu_distance = nullptr;
    QMenu *mnu_size = nullptr;
    std::array<QAction *, 3> mnu_sizes{};  // Normal, Large and Huge, in BoardSize's order
    // The move count in the board's bottom-right corner; a label, so screen readers read it.
    QLabel *lbl_plate = nullptr;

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
    using Difficulty = MoveCommands::Difficulty;
    // A random deal of the difficulty, found in the background; the board changes when
    // it comes.
    void mnu_random_Click(Difficulty difficulty);
    void mnu_undo_Click();
    void mnu_redo_Click();
    // Back to this game's start at once, with one click; Redo plays the moves again.
    void mnu_restart_Click();
    // File > New Game by Number: the dialog, then the deal of the difficulty and number.
    void mnu_number_Click();
    // File > Best Results: the table of results.conf as it stands.
    void mnu_results_Click();
    void mnu_hint_Click();
    void mnu_solve_Click();
    // An item of the Options menu toggled: the option applies at once and is kept.
    void mnu_option_Click();
    // Options > Board Size: the window takes the size at once, centred again, and the size
    // is kept. A size that does not fit the screen is not taken.
    void mnu_size_Click(options::BoardSize size);
    // Whether the window at that size fits the screen's available area; Normal always does.
    bool boardSizeFits(options::BoardSize size) const;
    // The size the board is drawn at: the kept one, or the largest that fits when it does not.
    options::BoardSize boardSize() const { return m_boardSize; }
    const layouts::BoardScale &boardScale() const { return m_scale; }

    const options::Options &playerOptions() const { return m_options; }
    // "Moves: 12 · par 81" for the game as it stands; empty when no plate shows.
    QString plateText() const;

    // The line the win window shows under its message for the game as it stands.
    QString scoreLine() const { return MoveCommands::scoreLine(m_session); }

    // Deals a whole arrangement as New Game deals the fixed one: unlocked, Save and Load
    // offered, a new history. shortest is its shortest solution's length when known.
    void dealGame(const engine::Position &position, std::optional<int> shortest);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void buildMenus();
    void FirstTimeConfig();
    void InitNewGame();
    bool MovePiece(std::int16_t index);
    void GameWin();
    void LoadSavedGame(const engine::Position &values);
    // A click past the input gate, from the pointer, a key or a screen reader: the move
    // and then, for a click the spot's gate lets through, the win test.
    void clickSpot(std::int16_t index);
    // Everything drawn from the session: the spots, the menus, the hint and the caption,
    // and what screen readers are told.
    void showSession();
    void showSpots();
    void showMenuStates();
    void showPlate();
    void applyOptions();
    // Writes the options into tremik.conf; a failure is said once.
    void keepOptions();
    // Draws the board, the pieces, the spots, the overlay and the plate at m_scale.
    void layoutBoard();
    // Greys out the sizes that do not fit and checks the one in use.
    void showSizeStates();
    void showHelp(std::int16_t page);
    void setAppFolder();
    QString savedGamePath();

    engine::Session m_session;
    bool m_refused = false;
    SessionSignals *m_signals = nullptr;
    BoardView *m_view = nullptr;
    BoardOverlay *m_overlay = nullptr;
    BoardKeys *m_keys = nullptr;  // keyboard play and what screen readers are told
    MoveCommands *m_commands = nullptr;
    PieceSlide *m_slide = nullptr;
    Announcer *m_announcer = nullptr;  // every line a screen reader is to speak
    options::Options m_options;
    options::BoardSize m_boardSize = options::BoardSize::Normal;
    layouts::BoardScale m_scale;
    QString m_optionsPath;
    bool m_optionsKept = true;  // false once a write failed: said once, on standard error
    ResultsKeeper *m_results = nullptr;
    // What New Game by Number offers next: the last deal asked for by number.
    solver::Difficulty m_lastDifficulty = solver::Difficulty::Easy;
    std::uint32_t m_lastNumber = solver::kFirstDealNumber;
};
