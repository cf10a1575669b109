// board_window/frm_brd.cpp: the board window.
#include "board_window/frm_brd.h"

#include "board_window/spot_image.h"
#include "help_window/frm_help.h"
#include "layouts/board_layout.h"
#include "layouts/pictures.h"
#include "module1/module1.h"
#include "platform/file_locations.h"
#include "platform/services.h"
#include "platform/window_placement.h"
#include "savegame/save_load_commands.h"
#include "win_window/frm_win.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>

#include <cmath>

const QString frm_brd::kCaption = QStringLiteral("Tremik Puzzle  Copyright \u00a9 2026 Halvek");

namespace {
const QString kLargeFonts = QStringLiteral(
    "Your video display is set to LARGE FONTS. This application requires a setting of "
    "Small Fonts. Right click on your desktop, select PROPERTIES,then SETTINGS. Change "
    "Fonts from Large to Small, then click on the APPLY button.");
const QString kGameTitle = QStringLiteral("Tremik Puzzle");
constexpr float kLoadPause = 0.15f;  // seconds between the pieces of a load

// 1440 / dpi twips per pixel, rounded half to even; 12 is what 116 to 125 dpi
// give, the large-font setting that this board's layout was never drawn for.
bool isLargeFontDisplay(double dpi)
{
    return std::nearbyint(1440.0 / dpi) == 12.0;
}
} // namespace

frm_brd::frm_brd(QWidget *parent) : QMainWindow(parent)
{
    Form_Load();
}

void frm_brd::Form_Load()
{
    setWindowTitle(kCaption);
    setWindowIcon(layouts::windowIcon());
    // A fixed frame: caption, system menu, minimise and close, but no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    buildMenus();

    // The board picture is the client area under the menu bar, and the window
    // is exactly the menu bar plus the board, at every density.
    const qreal dpr = devicePixelRatioF();
    auto *view = new BoardView(layouts::boardPicture(dpr), this);
    view->setFixedSize(layouts::kBoardWidth, layouts::kBoardHeight);
    setCentralWidget(view);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    for (int n = 0; n < engine::kSpots; ++n)
        img_piece[n] = layouts::piecePicture(n, dpr);
    for (int k = 0; k < engine::kSpots; ++k) {
        auto *spot = new SpotImage(std::int16_t(k), view);
        spot->setGeometry(layouts::kSpotPositions[k].left, layouts::kSpotPositions[k].top,
                          layouts::kSpotSize, layouts::kSpotSize);
        connect(spot, &SpotImage::clicked, this, &frm_brd::img_brdarray_Click);
        img_brdarray[k] = spot;
    }
    platform::centreOnScreen(this);

    setAppFolder();
    Module1::ReadWholeFile(platform::programFile(QStringLiteral("SOUND/CLICK.WAV")), click_sound);

    if (isLargeFontDisplay(platform::desktop().logicalDpiX(*this))) {
        platform::boxes().show(nullptr, kLargeFonts, QStringLiteral("tremik"),
                               platform::Icon::None);
        m_refused = true;
        platform::desktop().endProgram();
        return;
    }
    FirstTimeConfig();
}

void frm_brd::buildMenus()
{
    menuBar()->setNativeMenuBar(false);  // a global-menu desktop would take the bar away
    mnu_file = menuBar()->addMenu(tr("&File"));
    mnu_new = mnu_file->addAction(tr("&New Game"), this, &frm_brd::mnu_new_Click);
    mnu_file->addSeparator();
    mnu_savegame = mnu_file->addAction(tr("&Save Current Game"), this, &frm_brd::mnu_savegame_Click);
    mnu_file->addSeparator();
    mnu_loadgame = mnu_file->addAction(tr("&Load Saved Game"), this, &frm_brd::mnu_loadgame_Click);
    mnu_file->addSeparator();
    mnu_exit = mnu_file->addAction(tr("E&xit"), this, &frm_brd::mnu_exit_Click);
    mnu_help = menuBar()->addMenu(tr("&Help"));
    mnu_rules = mnu_help->addAction(tr("&Rules"), this, &frm_brd::mnu_rules_Click);
    mnu_help->addSeparator();
    mnu_about = mnu_help->addAction(tr("&About..."), this, &frm_brd::mnu_about_Click);
}

void frm_brd::setAppFolder()
{
    app_folder = platform::programFile(QString());
}

QString frm_brd::savedGamePath()
{
    setAppFolder();
    // Save writes into the folder, so it is made here; Load asks here too and may
    // find it new and empty.
    const QString path = platform::playerFile(QString::fromLatin1(savegame::kSavedGameFile));
    platform::makeFolderFor(path);
    return path;
}

void frm_brd::showSpots()
{
    for (int k = 0; k < engine::kSpots; ++k) {
        const std::int16_t p = m_board.picture[k];
        img_brdarray[k]->setPicture(p >= 0 && p < engine::kSpots ? &img_piece[p] : nullptr);
    }
}

void frm_brd::showMenuStates()
{
    mnu_savegame->setEnabled(m_board.saveEnabled);
    mnu_loadgame->setEnabled(m_board.loadEnabled);
}

void frm_brd::FirstTimeConfig()
{
    engine::FirstTimeConfig(m_board);
    showSpots();
    showMenuStates();
}

void frm_brd::InitNewGame()
{
    engine::InitNewGame(m_board);
    showSpots();
    showMenuStates();
}

void frm_brd::img_brdarray_Click(std::int16_t index)
{
    // The pieces of a load go down undisturbed; a click in between would leave
    // the finished board with a piece missing.
    if (m_loading)
        return;
    if (!engine::acceptsClick(m_board, index))
        return;
    MovePiece(index);
    // Every click past the gate is followed by the win test, moved or not.
    GameWin();
}

void frm_brd::MovePiece(std::int16_t index)
{
    const int moves = engine::MovePiece(m_board, index);
    for (int i = 0; i < moves; ++i)
        Module1::PlayWaveData(click_sound);
    showSpots();  // no events run in between, so sound and pictures change in one step
}

void frm_brd::GameWin()
{
    if (!engine::isSolved(m_board))
        return;
    {
        frm_win win(this);
        win.exec();
    }
    // The lock and the greyed-out commands come only once the player has closed
    // the win window.
    engine::lockAfterWin(m_board);
    showMenuStates();
}

void frm_brd::mnu_new_Click()
{
    if (m_loading)
        return;
    InitNewGame();
}

void frm_brd::mnu_savegame_Click()
{
    if (m_loading)
        return;
    savegame::Pieces pieces{};
    for (int k = 0; k < engine::kSpots; ++k)
        pieces[k] = m_board.board_spots[k].piece;
    switch (savegame::saveGame(savedGamePath(), pieces)) {
    case savegame::SaveOutcome::Saved:
        platform::boxes().show(this, tr("Your game has been saved"), kGameTitle,
                               platform::Icon::Information);
        break;
    case savegame::SaveOutcome::Failed:
        platform::boxes().show(this, tr("Your game could not be saved"), kGameTitle,
                               platform::Icon::Exclamation);
        break;
    case savegame::SaveOutcome::Unreadable:
        break;
    }
}

void frm_brd::mnu_loadgame_Click()
{
    if (m_loading)
        return;
    savegame::Pieces loaded{};
    for (int k = 0; k < engine::kSpots; ++k)
        loaded[k] = m_board.board_spots[k].loaded_piece;
    const savegame::LoadOutcome outcome = savegame::loadGame(savedGamePath(), loaded);
    for (int k = 0; k < engine::kSpots; ++k)
        m_board.board_spots[k].loaded_piece = loaded[k];
    switch (outcome) {
    case savegame::LoadOutcome::NoSavedGame:
        platform::boxes().show(this, tr("There are no saved games"), QStringLiteral("Gyrola"),
                               platform::Icon::Exclamation);
        break;
    case savegame::LoadOutcome::Damaged:
        platform::boxes().show(this, tr("The saved game is damaged and cannot be loaded"),
                               kGameTitle, platform::Icon::Exclamation);
        break;
    case savegame::LoadOutcome::Loaded:
        LoadSavedGame();
        break;
    case savegame::LoadOutcome::Unreadable:
        break;
    }
    // Save is offered again in every case, even when no saved game was found, so
    // the board on screen can always be saved.
    m_board.saveEnabled = true;
    showMenuStates();
}

void frm_brd::LoadSavedGame()
{
    m_loading = true;
    engine::clearForLoad(m_board);
    showSpots();
    for (int k = 0; k < engine::kSpots; ++k) {
        const bool numbered = engine::placeLoaded(m_board, k);
        showSpots();
        if (numbered) {
            Module1::PlayWaveData(click_sound);
            Module1::WaitSeconds(kLoadPause);
        }
    }
    // No win test here: a solved board that was loaded waits for the next click.
    m_loading = false;
}

void frm_brd::mnu_exit_Click()
{
    platform::desktop().endProgram();
}

void frm_brd::mnu_rules_Click()
{
    showHelp(kRulesPage);
}

void frm_brd::mnu_about_Click()
{
    showHelp(kAboutPage);
}

void frm_brd::showHelp(std::int16_t page)
{
    if (m_loading)
        return;
    help_page = page;
    frm_help help(this);
    help.exec();
}

void frm_brd::closeEvent(QCloseEvent *event)
{
    // The close box ends the program as Exit does, also in the middle of a load.
    event->accept();
    platform::desktop().endProgram();
}
