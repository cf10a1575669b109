// board_window/frm_brd.h: the board window: start-up and sizing, the menus, the
// click gate, the win sequence and the Save and Load commands.
#pragma once

#include "engine/board.h"

#include <QByteArray>
#include <QMainWindow>
#include <QPixmap>

#include <array>
#include <cstdint>

class QAction;
class QMenu;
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

    bool refused() const { return m_refused; }
    const engine::Board &board() const { return m_board; }

    // Controls, under the names the game's code and its tests use.
    std::array<SpotImage *, engine::kSpots> img_brdarray{};
    std::array<QPixmap, engine::kSpots> img_piece;  // item n: the picture of piece n; 0 the blank
    QMenu *mnu_file = nullptr, *mnu_help = nullptr;
    QAction *mnu_new = nullptr, *mnu_savegame = nullptr, *mnu_loadgame = nullptr,
            *mnu_exit = nullptr, *mnu_rules = nullptr, *mnu_about = nullptr;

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

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void buildMenus();
    void FirstTimeConfig();
    void InitNewGame();
    void MovePiece(std::int16_t index);
    void GameWin();
    void LoadSavedGame();
    void showSpots();
    void showMenuStates();
    void showHelp(std::int16_t page);
    void setAppFolder();
    QString savedGamePath();

    engine::Board m_board;
    bool m_refused = false;
    bool m_loading = false;  // a saved game is being put down piece by piece
};
