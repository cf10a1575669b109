// board_window/frm_brd.cpp: the board window.
#include "board_window/frm_brd.h"

#include "board_window/board_keys.h"
#include "board_window/board_overlay.h"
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

#include <QApplication>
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

// Out of line: the worker's type is complete only here.
frm_brd::~frm_brd() = default;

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
    m_overlay = new BoardOverlay(view);
    m_overlay->raise();
    m_keys = new BoardKeys(view, m_overlay, img_brdarray, m_session,
                           [this](std::int16_t index) { img_brdarray_Click(index); });
    connect(this, &frm_brd::hintShown, m_keys, &BoardKeys::speak);
    view->setFocus();
    platform::centreOnScreen(this);

    m_playback.setInterval(kPlaybackMs);
    connect(&m_playback, &QTimer::timeout, this, &frm_brd::playNextMove);
    // Any key or press on the board stops a solution being played out.
    qApp->installEventFilter(this);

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
    mnu_random = mnu_file->addMenu(tr("New &Random Game"));
    mnu_easy = mnu_random->addAction(tr("&Easy"), this,
                                     [this] { mnu_random_Click(Difficulty::Easy); });
    mnu_medium = mnu_random->addAction(tr("&Medium"), this,
                                       [this] { mnu_random_Click(Difficulty::Medium); });
    mnu_hard = mnu_random->addAction(tr("&Hard"), this,
                                     [this] { mnu_random_Click(Difficulty::Hard); });
    mnu_file->addSeparator();
    mnu_savegame = mnu_file->addAction(tr("&Save Current Game"), this, &frm_brd::mnu_savegame_Click);
    mnu_file->addSeparator();
    mnu_loadgame = mnu_file->addAction(tr("&Load Saved Game"), this, &frm_brd::mnu_loadgame_Click);
    mnu_file->addSeparator();
    mnu_exit = mnu_file->addAction(tr("E&xit"), this, &frm_brd::mnu_exit_Click);

    mnu_move = menuBar()->addMenu(tr("&Move"));
    mnu_undo = mnu_move->addAction(tr("&Undo"), this, &frm_brd::mnu_undo_Click);
    mnu_undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnu_redo = mnu_move->addAction(tr("&Redo"), this, &frm_brd::mnu_redo_Click);
    mnu_redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                            QKeySequence(Qt::CTRL | Qt::Key_Y)});
    mnu_move->addSeparator();
    mnu_hint = mnu_move->addAction(tr("&Hint"), this, &frm_brd::mnu_hint_Click);
    mnu_hint->setShortcut(QKeySequence(Qt::Key_H));
    mnu_solve = mnu_move->addAction(tr("&Solve"), this, &frm_brd::mnu_solve_Click);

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
    return platform::playerFile(QString::fromLatin1(savegame::kSavedGameFile));
}

void frm_brd::showSpots()
{
    const engine::Board &board = m_session.board();
    for (int k = 0; k < engine::kSpots; ++k) {
        const std::int16_t p = board.picture[k];
        img_brdarray[k]->setPicture(p >= 0 && p < engine::kSpots ? &img_piece[p] : nullptr);
    }
    m_keys->refresh();
}

void frm_brd::showMenuStates()
{
    const engine::Availability offered = m_session.commands();
    mnu_savegame->setEnabled(offered.save);
    mnu_loadgame->setEnabled(offered.load);
    mnu_undo->setEnabled(offered.undo);
    mnu_redo->setEnabled(offered.redo);
    mnu_hint->setEnabled(offered.hint);
    mnu_solve->setEnabled(offered.solve);
}

void frm_brd::FirstTimeConfig()
{
    showSpots();
    showMenuStates();
}

void frm_brd::InitNewGame()
{
    m_session.newGame();
    showSpots();
    afterNewHistory();
}

void frm_brd::dealGame(const engine::Position &position, std::optional<int> shortest)
{
    stopPlayback();
    if (m_session.mode() == engine::Mode::Loading)
        return;
    m_session.dealPosition(position, shortest);
    showSpots();
    afterNewHistory();
    if (!shortest)
        measureStart();
}

void frm_brd::afterNewHistory()
{
    if (m_worker) {
        m_worker->cancel(SolverWorker::Purpose::Hint);
        m_worker->cancel(SolverWorker::Purpose::Solve);
        m_worker->cancel(SolverWorker::Purpose::Score);
    }
    m_waiting = Waiting::Nothing;
    clearHint();
    showMenuStates();
}

void frm_brd::img_brdarray_Click(std::int16_t index)
{
    // A click during a playback only stops it.
    if (stopPlayback())
        return;
    if (!MovePiece(index))
        return;
    // Every click past the gate is followed by the win test, moved or not.
    GameWin();
}

bool frm_brd::MovePiece(std::int16_t index)
{
    // The pieces of a load go down undisturbed, and a locked board takes no move:
    // the session's gate says no to both.
    const std::optional<std::vector<engine::Move>> moves = m_session.click(index);
    if (!moves)
        return false;
    showMoves(*moves);
    return true;
}

void frm_brd::showMoves(const std::vector<engine::Move> &moves)
{
    for (std::size_t i = 0; i < moves.size(); ++i)
        Module1::PlayWaveData(click_sound);
    showSpots();  // no events run in between, so sound and pictures change in one step
    if (!moves.empty()) {
        // A search for the board as it was has nothing more to say.
        if (m_worker) {
            m_worker->cancel(SolverWorker::Purpose::Hint);
            m_worker->cancel(SolverWorker::Purpose::Solve);
        }
        m_waiting = Waiting::Nothing;
        clearHint();
    }
    showMenuStates();
}

void frm_brd::GameWin()
{
    if (!m_session.isSolved())
        return;
    {
        frm_win win(this, scoreLine());
        win.exec();
    }
    // The lock and the greyed-out commands come only once the player has closed
    // the win window.
    m_session.lockAfterWin();
    showMenuStates();
    m_keys->refresh();
}

void frm_brd::mnu_new_Click()
{
    stopPlayback();
    if (m_session.mode() == engine::Mode::Loading)
        return;
    InitNewGame();
}

void frm_brd::mnu_savegame_Click()
{
    stopPlayback();
    if (m_session.mode() == engine::Mode::Loading)
        return;
    engine::Position pieces = engine::positionOf(m_session.board());
    // The data folder is made on the first Save there; a failure shows as a failed save.
    const QString path = savedGamePath();
    platform::makeFolderFor(path);
    switch (savegame::saveGame(path, pieces)) {
    case savegame::SaveOutcome::Saved:
        platform::boxes().show(this, tr("Your game has been saved"), kGameTitle,
                               platform::Icon::Information);
        break;
    case savegame::SaveOutcome::Failed:
        platform::boxes().show(this, tr("Your game could not be saved"), kGameTitle,
                               platform::Icon::Exclamation);
        break;
    }
}

void frm_brd::mnu_loadgame_Click()
{
    stopPlayback();
    if (m_session.mode() == engine::Mode::Loading)
        return;
    // Every load reads its file afresh: loaded_piece goes back to 0 before it (see
    // savedGameFromText), so a missing key never brings back an earlier file's value.
    engine::Position loaded{};
    const savegame::LoadOutcome outcome = savegame::loadGame(savedGamePath(), loaded);
    switch (outcome) {
    case savegame::LoadOutcome::NoSavedGame:
        platform::boxes().show(this, tr("There are no saved games"), QStringLiteral("Gyrola"),
                               platform::Icon::Exclamation);
        break;
    case savegame::LoadOutcome::TooLarge:
    case savegame::LoadOutcome::Damaged:
        platform::boxes().show(this, tr("The saved game is damaged and cannot be loaded"),
                               kGameTitle, platform::Icon::Exclamation);
        break;
    case savegame::LoadOutcome::Unreadable:
        platform::boxes().show(this, tr("The saved game could not be read"), kGameTitle,
                               platform::Icon::Exclamation);
        break;
    case savegame::LoadOutcome::Loaded:
        LoadSavedGame(loaded);
        break;
    }
    // Save is offered again in every case, even when no saved game was found, so
    // the board on screen can always be saved.
    m_session.offerSave();
    showMenuStates();
}

void frm_brd::LoadSavedGame(const engine::Position &values)
{
    // The hint goes with the board it was for; an answer that comes during the load is
    // dropped (the session is not idle), and afterNewHistory cancels what still runs.
    clearHint();
    m_session.beginLoad(values);
    showSpots();
    showMenuStates();
    for (int k = 0; k < engine::kSpots; ++k) {
        const bool numbered = m_session.placeLoaded(k);
        showSpots();
        if (numbered) {
            Module1::PlayWaveData(click_sound);
            Module1::WaitSeconds(kLoadPause);
        }
    }
    // No win test here: a solved board that was loaded waits for the next click.
    m_session.endLoad();
    afterNewHistory();
    measureStart();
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
    stopPlayback();
    if (m_session.mode() == engine::Mode::Loading)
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
