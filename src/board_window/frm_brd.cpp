// board_window/frm_brd.cpp: the board window.
#include "board_window/frm_brd.h"

#include "board_window/announcer.h"
#include "board_window/board_accessible.h"
#include "board_window/board_keys.h"
#include "board_window/board_overlay.h"
#include "board_window/board_view.h"
#include "board_window/best_results_window.h"
#include "board_window/deal_number_dialog.h"
#include "board_window/game_names.h"
#include "board_window/pacer.h"
#include "board_window/piece_slide.h"
#include "board_window/results_keeper.h"
#include "board_window/session_signals.h"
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

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>

#include <cstdio>

#include <cmath>

// The game's name and its maker's notice read the same in every language.
const QString frm_brd::kCaption = QStringLiteral("Tremik Puzzle  Copyright \u00a9 2026 Halvek");

namespace {
// The missing blank after the comma is the refusal's own, kept in the English.
constexpr char kLargeFonts[] = QT_TRANSLATE_NOOP(
    "frm_brd",
    "Your video display is set to LARGE FONTS. This application requires a setting of "
    "Small Fonts. Right click on your desktop, select PROPERTIES,then SETTINGS. Change "
    "Fonts from Large to Small, then click on the APPLY button.");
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

frm_brd::~frm_brd()
{
    // The commands' thread stops before the session it answers goes.
    delete m_commands;
    m_commands = nullptr;
}

void frm_brd::Form_Load()
{
    setWindowTitle(kCaption);
    setAccessibleName(tr("Tremik Puzzle"));  // what screen readers call the window
    setWindowIcon(layouts::windowIcon());
    // A fixed frame: caption, system menu, minimise and close, but no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // The options are read once, before the menus that show them.
    m_optionsPath = options::filePath();
    m_options = options::read(m_optionsPath).options;
    buildMenus();

    // The board picture is the client area under the menu bar, and the window
    // is exactly the menu bar plus the board, at every density and board size. A kept size
    // that no longer fits the screen gives way to the largest that does.
    m_boardSize = m_options.boardSize;
    while (m_boardSize != options::BoardSize::Normal && !boardSizeFits(m_boardSize))
        m_boardSize = options::BoardSize(int(m_boardSize) - 1);
    m_scale.factor = options::scaleOf(m_boardSize);
    // Before any spot exists, so that screen readers meet the spots as buttons.
    installBoardAccessibility();
    auto *view = new BoardView(this);
    m_view = view;
    setCentralWidget(view);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    for (int k = 0; k < engine::kSpots; ++k) {
        auto *spot = new SpotImage(std::int16_t(k), view);
        connect(spot, &SpotImage::clicked, this, &frm_brd::img_brdarray_Click);
        img_brdarray[k] = spot;
    }
    m_overlay = new BoardOverlay(view);
    m_overlay->raise();
    // A label over the board's bottom-right corner, clear of every spot and disc; a
    // child of the window rather than of the board, so that screen readers meet it
    // beside the board's sixteen spots.
    lbl_plate = new QLabel(this);
    lbl_plate->setObjectName(QStringLiteral("lbl_plate"));
    lbl_plate->setAttribute(Qt::WA_TransparentForMouseEvents);
    lbl_plate->setAlignment(Qt::AlignCenter);
    lbl_plate->hide();

    m_slide = new PieceSlide(img_brdarray, m_overlay, this);
    m_signals = new SessionSignals(m_session, this);
    // Moves click as they are made, before the pictures change, and slide from where they
    // were; everything else is drawn from the session once it says that something changed.
    connect(m_signals, &SessionSignals::moved, this, [this](engine::Move move) {
        Module1::PlayWaveData(click_sound);
        const std::int16_t piece = m_session.board().picture[move.to];
        m_slide->start(move.from, move.to,
                       piece >= 0 && piece < engine::kSpots ? &img_piece[piece] : nullptr);
    });
    connect(m_signals, &SessionSignals::changed, this, &frm_brd::showSession);
    auto *announcer = new Announcer(view, img_brdarray, m_session, *m_signals);
    m_announcer = announcer;
    m_keys = new BoardKeys(view, m_overlay, img_brdarray, m_session, *announcer,
                           [this](std::int16_t index) { clickSpot(index); });
    m_commands = new MoveCommands(m_session, *m_signals, this, view, [this] { GameWin(); });
    m_results = new ResultsKeeper(m_session, *m_signals, this);
    connect(m_commands, &MoveCommands::hintShown, this,
            [this, announcer](const QString &words) {
        if (const std::optional<std::int16_t> spot = m_session.hintSpot())
            m_overlay->markHint(*spot);
        announcer->say(words);
    });
    connect(m_commands, &MoveCommands::spoken, announcer, &Announcer::say);
    connect(m_commands, &MoveCommands::playbackStarted, announcer, &Announcer::playbackStarted);
    connect(m_commands, &MoveCommands::randomDealt, this, [this] {
        const QString name = game_names::dealName(m_session.origin());
        if (!name.isEmpty())
            m_announcer->say(tr("%1 dealt").arg(name));
    });
    layoutBoard();
    showSizeStates();
    applyOptions();
    view->setFocus();
    platform::centreOnScreen(this);

    setAppFolder();
    Module1::ReadWholeFile(platform::programFile(QStringLiteral("SOUND/CLICK.WAV")), click_sound);

    if (isLargeFontDisplay(platform::desktop().logicalDpiX(*this))) {
        platform::boxes().show(nullptr, tr(kLargeFonts), QStringLiteral("tremik"),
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
    mnu_number = mnu_file->addAction(tr("New Game by N&umber\u2026"), this,
                                     &frm_brd::mnu_number_Click);
    mnu_file->addSeparator();
    mnu_savegame = mnu_file->addAction(tr("&Save Current Game"), this, &frm_brd::mnu_savegame_Click);
    mnu_file->addSeparator();
    mnu_loadgame = mnu_file->addAction(tr("&Load Saved Game"), this, &frm_brd::mnu_loadgame_Click);
    mnu_file->addSeparator();
    mnu_results = mnu_file->addAction(tr("&Best Results\u2026"), this,
                                      &frm_brd::mnu_results_Click);
    mnu_exit = mnu_file->addAction(tr("E&xit"), this, &frm_brd::mnu_exit_Click);

    mnu_move = menuBar()->addMenu(tr("&Move"));
    mnu_undo = mnu_move->addAction(tr("&Undo"), this, &frm_brd::mnu_undo_Click);
    mnu_undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnu_redo = mnu_move->addAction(tr("&Redo"), this, &frm_brd::mnu_redo_Click);
    mnu_redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                            QKeySequence(Qt::CTRL | Qt::Key_Y)});
    mnu_restart = mnu_move->addAction(tr("Res&tart"), this, &frm_brd::mnu_restart_Click);
    mnu_move->addSeparator();
    mnu_hint = mnu_move->addAction(tr("&Hint"), this, &frm_brd::mnu_hint_Click);
    mnu_hint->setShortcut(QKeySequence(Qt::Key_H));
    mnu_solve = mnu_move->addAction(tr("&Solve"), this, &frm_brd::mnu_solve_Click);

    mnu_options = menuBar()->addMenu(tr("&Options"));
    const auto addOption = [this](const QString &text, bool on) {
        QAction *item = mnu_options->addAction(text, this, &frm_brd::mnu_option_Click);
        item->setCheckable(true);
        item->setChecked(on);
        return item;
    };
    mnu_sound = addOption(tr("&Sound"), m_options.sound);
    mnu_animate = addOption(tr("&Animate Moves"), m_options.animate);
    mnu_movecount = addOption(tr("Show Move &Count"), m_options.showMoveCount);
    mnu_distance = addOption(tr("Show &Distance to Solved"), m_options.showDistance);
    mnu_options->addSeparator();
    mnu_size = mnu_options->addMenu(tr("Board Si&ze"));
    auto *sizes = new QActionGroup(this);
    const std::array<QString, 3> sizeNames = {tr("&Normal"), tr("&Large"), tr("&Huge")};
    for (std::size_t k = 0; k < mnu_sizes.size(); ++k) {
        const auto size = options::BoardSize(k);
        QAction *item = mnu_size->addAction(sizeNames[k], this, [this, size] {
            mnu_size_Click(size);
        });
        item->setCheckable(true);
        sizes->addAction(item);
        mnu_sizes[k] = item;
    }
    // The screen, or its free area, may have changed since the menu last opened.
    connect(mnu_size, &QMenu::aboutToShow, this, &frm_brd::showSizeStates);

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

void frm_brd::showSession()
{
    showSpots();
    showMenuStates();
    if (!m_session.hintSpot())
        m_overlay->markHint(BoardOverlay::kNoSpot);
    QString caption = MoveCommands::hintWords(m_session);
    if (caption.isEmpty()) {
        switch (m_session.busy()) {
        case engine::Session::Busy::Searching: caption = tr("Thinking\u2026"); break;
        case engine::Session::Busy::PlayingBack:
            caption = tr("Solving \u2013 press any key to stop");
            break;
        case engine::Session::Busy::Loading:
        case engine::Session::Busy::No: break;
        }
    }
    m_overlay->setCaption(caption);
    showPlate();
    m_keys->refresh();
}

QString frm_brd::plateText() const
{
    if (!m_session.hasGame())
        return QString();
    QStringList parts;
    if (m_options.showMoveCount) {
        parts << tr("Moves: %1").arg(m_session.movesFromStart());
        if (const std::optional<int> par = m_session.shortestFromStart())
            parts << tr("par %1").arg(*par);
    }
    if (m_options.showDistance) {
        const std::optional<int> left = m_commands->distance();
        parts << (left ? tr("%1 to go").arg(*left) : tr("\u2026 to go"));
    }
    return parts.join(QStringLiteral(" \u00b7 "));
}

void frm_brd::showPlate()
{
    const QString text = plateText();
    if (text.isEmpty()) {
        lbl_plate->hide();
        return;
    }
    const int moves = m_session.movesFromStart();
    QString name = moves == 1 ? tr("1 move made") : tr("%n moves made", nullptr, moves);
    if (const std::optional<int> par = m_session.shortestFromStart())
        name += tr("; the shortest solution takes %1").arg(*par);
    if (m_options.showDistance) {
        if (const std::optional<int> left = m_commands->distance())
            name += tr("; %1 to go").arg(*left);
    }
    if (lbl_plate->text() != text) {
        lbl_plate->setText(text);
        lbl_plate->adjustSize();
    }
    if (lbl_plate->accessibleName() != name)
        lbl_plate->setAccessibleName(name);
    // The board's bottom-right corner, wherever the menu bar leaves the board.
    const QPoint corner = m_view->mapTo(this, QPoint(m_view->width(), m_view->height())
                                                  - QPoint(m_scale.scaled(8), m_scale.scaled(8)));
    lbl_plate->move(corner - QPoint(lbl_plate->width(), lbl_plate->height()));
    lbl_plate->show();
    lbl_plate->raise();
}

void frm_brd::applyOptions()
{
    platform::setSoundOn(m_options.sound);
    m_slide->setEnabled(m_options.animate);
    m_commands->setDistanceWanted(m_options.showDistance);
    showPlate();
}

void frm_brd::layoutBoard()
{
    m_slide->finish();
    const qreal dpr = devicePixelRatioF();
    const double factor = m_scale.factor;
    m_view->setBackground(layouts::boardPicture(dpr, factor));
    m_view->setFixedSize(m_scale.board());
    // The spots keep pointing at the same pictures, which now hold the new size.
    for (int n = 0; n < engine::kSpots; ++n)
        img_piece[n] = layouts::piecePicture(n, dpr, factor);
    for (int k = 0; k < engine::kSpots; ++k) {
        img_brdarray[k]->setGeometry(m_scale.spot(k));
        img_brdarray[k]->update();
    }
    m_overlay->setScale(m_scale);
    QFont plateFont = font();
    plateFont.setBold(true);
    plateFont.setPointSizeF(9 * factor);
    lbl_plate->setFont(plateFont);
    lbl_plate->setStyleSheet(
        QStringLiteral("color: white; background: rgba(0, 0, 0, 170); border-radius: %1px; "
                       "padding: %2px %3px;")
            .arg(m_scale.scaled(5))
            .arg(m_scale.scaled(2))
            .arg(m_scale.scaled(8)));
    lbl_plate->adjustSize();
    showPlate();
}

bool frm_brd::boardSizeFits(options::BoardSize size) const
{
    const QScreen *screen = this->screen();
    if (size == options::BoardSize::Normal || !screen)
        return true;
    // The window round the board: the menu bar, and the frame once a window manager has
    // drawn one (before that, frame and client are the same).
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize window = layouts::BoardScale{options::scaleOf(size)}.board()
                         + QSize(0, menuBar()->sizeHint().height()) + frame;
    const QSize room = screen->availableGeometry().size();
    return window.width() <= room.width() && window.height() <= room.height();
}

void frm_brd::showSizeStates()
{
    for (std::size_t k = 0; k < mnu_sizes.size(); ++k) {
        const auto size = options::BoardSize(k);
        mnu_sizes[k]->setEnabled(boardSizeFits(size));
        mnu_sizes[k]->setChecked(size == m_boardSize);
    }
}

void frm_brd::mnu_size_Click(options::BoardSize size)
{
    if (!boardSizeFits(size)) {
        showSizeStates();
        return;
    }
    if (size != m_boardSize) {
        m_boardSize = size;
        m_scale.factor = options::scaleOf(size);
        layoutBoard();
        layout()->activate();
        platform::centreOnScreen(this);
        m_announcer->say(tr("Board size %1")
                             .arg(QString(mnu_sizes[std::size_t(size)]->text()).remove('&')));
    }
    showSizeStates();
    if (m_options.boardSize == size)
        return;
    m_options.boardSize = size;
    keepOptions();
}

void frm_brd::mnu_option_Click()
{
    options::Options chosen = m_options;
    chosen.sound = mnu_sound->isChecked();
    chosen.animate = mnu_animate->isChecked();
    chosen.showMoveCount = mnu_movecount->isChecked();
    chosen.showDistance = mnu_distance->isChecked();
    if (chosen == m_options)
        return;
    const auto said = [](const QString &name, bool on) {
        return on ? tr("%1 on").arg(name) : tr("%1 off").arg(name);
    };
    if (chosen.sound != m_options.sound)
        m_announcer->say(said(tr("Sound"), chosen.sound));
    else if (chosen.animate != m_options.animate)
        m_announcer->say(said(tr("Animate Moves"), chosen.animate));
    else if (chosen.showMoveCount != m_options.showMoveCount)
        m_announcer->say(said(tr("Show Move Count"), chosen.showMoveCount));
    else
        m_announcer->say(said(tr("Show Distance to Solved"), chosen.showDistance));
    m_options = chosen;
    applyOptions();
    keepOptions();
}

void frm_brd::keepOptions()
{
    if (!options::write(m_optionsPath, m_options) && m_optionsKept) {
        // The options still apply for this run; the player is told once, where a
        // terminal would show it.
        m_optionsKept = false;
        std::fprintf(stderr, "tremik: the options could not be kept in %s\n",
                     qPrintable(m_optionsPath));
    }
}

void frm_brd::showSpots()
{
    const engine::Board &board = m_session.board();
    for (int k = 0; k < engine::kSpots; ++k) {
        const std::int16_t p = board.picture[k];
        img_brdarray[k]->setPicture(p >= 0 && p < engine::kSpots ? &img_piece[p] : nullptr);
    }
}

void frm_brd::showMenuStates()
{
    // New Game, Exit and the Help items are offered at all times, as the game always had
    // them; their handlers ask the gate.
    const engine::Availability offered = m_session.commands();
    mnu_random->setEnabled(offered.random);
    mnu_savegame->setEnabled(offered.save);
    mnu_loadgame->setEnabled(offered.load);
    mnu_undo->setEnabled(offered.undo);
    mnu_redo->setEnabled(offered.redo);
    mnu_restart->setEnabled(offered.restart);
    mnu_number->setEnabled(offered.number);
    mnu_results->setEnabled(offered.results);
    mnu_hint->setEnabled(offered.hint);
    mnu_solve->setEnabled(offered.solve);
}

void frm_brd::FirstTimeConfig()
{
    showSession();
}

void frm_brd::InitNewGame()
{
    m_session.newGame();
}

void frm_brd::dealGame(const engine::Position &position, std::optional<int> shortest)
{
    if (!m_session.admit(engine::Input::New))
        return;
    m_session.dealPosition(position, shortest);
    if (!shortest)
        m_commands->measureStart();
}

void frm_brd::img_brdarray_Click(std::int16_t index)
{
    // A click during a load, on a locked board, or one that stops a playback goes no further.
    if (!m_session.admit(engine::Input::BoardClick))
        return;
    clickSpot(index);
}

void frm_brd::clickSpot(std::int16_t index)
{
    if (!MovePiece(index))
        return;
    // Every click past the gate is followed by the win test, moved or not.
    GameWin();
}

bool frm_brd::MovePiece(std::int16_t index)
{
    // The click sound of each move and the new pictures come from the session's signals,
    // with no events run in between, so sound and pictures change in one step.
    return m_session.click(index).has_value();
}

void frm_brd::GameWin()
{
    if (!m_session.isSolved())
        return;
    const std::uint64_t won = m_session.generation();
    // The winning piece arrives on its spot first.
    m_slide->waitUntilDone();
    {
        frm_win win(this, scoreLine() + m_results->recordWin());
        win.exec();
    }
    // The lock and the greyed-out commands come only once the player has closed the win
    // window, and only for the board that was won.
    m_session.lockAfterWin(won);
}

void frm_brd::mnu_new_Click()
{
    if (!m_session.admit(engine::Input::New))
        return;
    InitNewGame();
}

void frm_brd::mnu_random_Click(Difficulty difficulty)
{
    m_commands->randomDeal(difficulty);
}

void frm_brd::mnu_undo_Click()
{
    m_commands->undo();
}

void frm_brd::mnu_redo_Click()
{
    m_commands->redo();
}

void frm_brd::mnu_restart_Click()
{
    if (!m_session.admit(engine::Input::Restart))
        return;
    // The start is drawn at once with one click, however many moves are taken back.
    if (!m_session.restart())
        return;
    Module1::PlayWaveData(click_sound);
    m_announcer->say(tr("Restarted: back to the start of this game"));
    // As with Undo: back on a board that was loaded solved is a win.
    GameWin();
}

void frm_brd::mnu_number_Click()
{
    if (!m_session.admit(engine::Input::Number))
        return;
    DealNumberDialog dialog(this);
    dialog.setDeal(m_lastDifficulty, m_lastNumber);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_lastDifficulty = dialog.difficulty();
    m_lastNumber = dialog.number();
    m_commands->dealNumber(m_lastDifficulty, m_lastNumber);
}

void frm_brd::mnu_results_Click()
{
    if (!m_session.admit(engine::Input::Results))
        return;
    BestResultsWindow window(results::readResults(ResultsKeeper::path()).tallies, this);
    window.exec();
}

void frm_brd::mnu_hint_Click()
{
    m_commands->hint();
}

void frm_brd::mnu_solve_Click()
{
    m_commands->solve();
}

void frm_brd::mnu_savegame_Click()
{
    if (!m_session.admit(engine::Input::Save))
        return;
    const engine::Position pieces = m_session.position();
    // The data folder is made on the first Save there; a failure shows as a failed save.
    const QString path = savedGamePath();
    platform::makeFolderFor(path);
    switch (savegame::saveGame(path, pieces)) {
    case savegame::SaveOutcome::Saved:
        platform::boxes().show(this, tr("Your game has been saved"), layouts::gameTitle(),
                               platform::Icon::Information);
        break;
    case savegame::SaveOutcome::Failed:
        platform::boxes().show(this, tr("Your game could not be saved"), layouts::gameTitle(),
                               platform::Icon::Exclamation);
        break;
    }
}

void frm_brd::mnu_loadgame_Click()
{
    if (!m_session.admit(engine::Input::Load))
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
                               layouts::gameTitle(), platform::Icon::Exclamation);
        break;
    case savegame::LoadOutcome::Unreadable:
        platform::boxes().show(this, tr("The saved game could not be read"), layouts::gameTitle(),
                               platform::Icon::Exclamation);
        break;
    case savegame::LoadOutcome::Loaded:
        LoadSavedGame(loaded);
        break;
    }
    // Save is offered again in every case, even when no saved game was found, so
    // the board on screen can always be saved.
    m_session.offerSave();
}

void frm_brd::LoadSavedGame(const engine::Position &values)
{
    // While the pieces go down the gate refuses every input but Exit; an answer from the
    // solver that comes meanwhile is for a board that is gone, and is dropped.
    m_session.beginLoad(values);
    for (int k = 0; k < engine::kSpots; ++k) {
        if (m_session.placeLoaded(k)) {
            Module1::PlayWaveData(click_sound);
            pacer::pause(kLoadPause);
        }
    }
    // No win test here: a solved board that was loaded waits for the next click.
    m_session.endLoad();
    m_announcer->loadEnded();
    m_commands->measureStart();
}

void frm_brd::mnu_exit_Click()
{
    // Exit counts at any time: during a load, a playback or a table build.
    if (m_session.admit(engine::Input::Exit))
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
    if (!m_session.admit(page == kRulesPage ? engine::Input::Rules : engine::Input::About))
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
