// board_window/board_keys.cpp: the cursor map, the keys, and what screen readers read.
#include "board_window/board_keys.h"

#include "board_window/announcer.h"
#include "board_window/board_accessible.h"
#include "board_window/board_overlay.h"
#include "board_window/board_view.h"
#include "board_window/spot_image.h"

#include <QAccessible>
#include <QKeyEvent>

#include <optional>

namespace {
using Arrow = BoardKeys::Arrow;

// Up and Down, designed from the drawing of the board (layouts::kSpotPositions): each
// goes to the ring neighbour that stands higher or lower. The hub sits between spot 1
// at the top and spots 8 and 9 at the bottom: Down from 1 and Up from 8 or 9 reach it,
// and from the hub Up goes to 1, Down to 8, Left and Right to spots 12 and 5, which
// stand level with it. Spot 1 has nothing above it and 8 and 9 nothing below.
struct UpDown {
    std::int8_t up, down;
};
constexpr std::array<UpDown, engine::kSpots> kUpDown = {{
    {1, 8},                                                       // the hub
    {1, 0},   {1, 3},   {2, 4},   {3, 5},   {4, 6},
    {5, 7},   {6, 8},   {0, 8},   {0, 9},   {11, 9},
    {12, 10}, {13, 11}, {14, 12}, {15, 13}, {1, 14},
}};
constexpr int kHubLeft = 12, kHubRight = 5;

std::optional<Arrow> arrowOf(int key)
{
    switch (key) {
    case Qt::Key_Up: return Arrow::Up;
    case Qt::Key_Down: return Arrow::Down;
    case Qt::Key_Left: return Arrow::Left;
    case Qt::Key_Right: return Arrow::Right;
    default: return std::nullopt;
    }
}

std::optional<int> digitOf(const QKeyEvent &event)
{
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key - Qt::Key_0;
    return std::nullopt;
}
} // namespace

int BoardKeys::nextSpot(int spot, Arrow arrow)
{
    Q_ASSERT(spot >= 0 && spot < engine::kSpots);
    switch (arrow) {
    case Arrow::Up:
        return kUpDown[spot].up;
    case Arrow::Down:
        return kUpDown[spot].down;
    case Arrow::Left:
        // Round the ring by its joins, which close it between spots 1 and 15.
        return spot == engine::kHub ? kHubLeft : engine::anticlockwiseOf(spot);
    case Arrow::Right:
        return spot == engine::kHub ? kHubRight : engine::clockwiseOf(spot);
    }
    return spot;
}

bool BoardKeys::isBoardKey(const QKeyEvent &event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event.key()) {
    case Qt::Key_Space: case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape:
    case Qt::Key_Period:
        return true;
    default:
        return arrowOf(event.key()) || digitOf(event);
    }
}

BoardKeys::BoardKeys(BoardView *board, BoardOverlay *overlay,
                     const std::array<SpotImage *, engine::kSpots> &spots,
                     engine::Session &session, Announcer &announcer, Click click)
    : QObject(board), m_board(board), m_overlay(overlay), m_spots(spots), m_session(session),
      m_announcer(announcer), m_click(std::move(click))
{
    board->installEventFilter(this);
    m_entryTimer.setSingleShot(true);
    m_entryTimer.setInterval(kEntryMs);
    connect(&m_entryTimer, &QTimer::timeout, this, [this] { setEntry(QString()); });
    // Queued: a screen reader's action returns at once, even when the move wins and
    // the win window waits for its OK.
    for (SpotImage *spot : m_spots)
        connect(spot, &SpotImage::moveRequested, this, [this](std::int16_t index) {
            if (m_session.admit(engine::Input::ScreenReaderMove))
                actOn(index);
        }, Qt::QueuedConnection);
    refresh();
}

int BoardKeys::cursorSpot() const
{
    return m_board->cursorSpot();
}

QString BoardKeys::entry() const
{
    return m_board->entry();
}

bool BoardKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_board)
        return false;
    if (event->type() == QEvent::FocusIn) {
        // Qt sends the board's own focus event once this one is handled, and a screen
        // reader lands on the last object focused: the cursor's spot follows, from the
        // event loop. A line said meanwhile (the command of the menu just closed) is read
        // with the spot.
        if (cursorSpot() != BoardView::kNoSpot) {
            m_announcer.beginFocusRead();
            QTimer::singleShot(0, this, &BoardKeys::focusBack);
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto &key = static_cast<const QKeyEvent &>(*event);
    if (!isBoardKey(key))
        return false;
    return keyPressed(key);
}

bool BoardKeys::keyPressed(const QKeyEvent &event)
{
    // A board key that the gate refuses is kept from everything else too: the pieces of a
    // load go down undisturbed, and a key that stops a playback does nothing more.
    if (!m_session.admit(engine::Input::BoardKey))
        return true;
    const int key = event.key();
    if (key == Qt::Key_Period) {  // where things are, on demand
        m_announcer.say(board_access::positionLine(m_session));
        return true;
    }
    if (key == Qt::Key_Escape) {
        if (entry().isEmpty())
            return false;
        setEntry(QString());
        return true;
    }
    // The cursor appears at the first board key, which does nothing else but show it;
    // a typed digit still counts.
    if (cursorSpot() == BoardView::kNoSpot) {
        placeCursor(startSpot());
        if (!digitOf(event))
            return true;
    }
    if (const std::optional<int> digit = digitOf(event)) {
        typeDigit(*digit);
        return true;
    }
    if (const std::optional<Arrow> arrow = arrowOf(key))
        placeCursor(nextSpot(cursorSpot(), *arrow));
    else if (!entry().isEmpty())  // Space, Return, Enter: typed digits first
        enterEntry();
    else
        actOn(std::int16_t(cursorSpot()));
    return true;
}

void BoardKeys::typeDigit(int digit)
{
    // Two digits make every piece number; a third starts a new number. A leading zero
    // counts for nothing, so 0 1 4 is 14.
    const QString typed = entry();
    const bool fresh = typed.size() >= 2 || typed == QLatin1String("0");
    setEntry(fresh ? QString::number(digit) : typed + QString::number(digit));
}

void BoardKeys::enterEntry()
{
    const int piece = entry().toInt();
    setEntry(QString());
    if (piece < 1 || piece >= engine::kSpots) {
        const QString words = tr("There is no piece %1").arg(piece);
        m_overlay->showNotice(words);
        m_announcer.say(words);
        return;
    }
    const engine::Board &board = m_session.board();
    for (int k = 0; k < engine::kSpots; ++k)
        if (board.picture[k] == piece) {
            actOn(std::int16_t(k));
            return;
        }
}

void BoardKeys::actOn(std::int16_t spot)
{
    if (spot < 0 || spot >= engine::kSpots)
        return;
    // A cursor that comes to the spot moves the focus, and the screen reader reads the
    // spot: what this does is said with it, not a second time.
    const bool focusMoves = spot != cursorSpot() && m_board->hasFocus();
    placeCursor(spot);
    if (focusMoves)
        m_announcer.beginFocusRead();
    // Only a piece the gate lets through gets the cue: on a locked or loading board,
    // or on the blank, a key does nothing at all, as a click does.
    const bool stuck = m_session.acceptsClick(spot) && !m_session.canMove(spot);
    const std::int16_t piece = m_session.board().picture[spot];
    m_click(spot);
    if (stuck) {
        m_overlay->shakeCursor();
        m_announcer.say(tr("piece %1 cannot move").arg(piece));
    }
    if (focusMoves)
        m_announcer.endFocusRead(true);
}

int BoardKeys::startSpot() const
{
    for (int k = 0; k < engine::kSpots; ++k)
        if (m_session.canMove(std::int16_t(k)))
            return k;
    return engine::kHub;
}

void BoardKeys::placeCursor(int spot)
{
    if (spot == cursorSpot())
        return;
    m_board->setCursorSpot(spot);
    refresh();  // a line kept on the spot the cursor has left goes with it
    focusCursor();
}

bool BoardKeys::focusCursor()
{
    const int spot = cursorSpot();
    if (spot == BoardView::kNoSpot || !m_board->hasFocus())
        return false;
    QAccessibleEvent event(m_spots[spot], QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
    return true;
}

void BoardKeys::focusBack()
{
    m_announcer.forgetHeardLine();
    refresh();
    m_announcer.endFocusRead(focusCursor());
}

void BoardKeys::setEntry(const QString &digits)
{
    m_board->setEntry(digits);
    if (digits.isEmpty())
        m_entryTimer.stop();
    else
        m_entryTimer.start();
}

void BoardKeys::refresh()
{
    const engine::Board &board = m_session.board();
    const QString kept = m_announcer.keptLine();
    const int keptOn = kept.isEmpty() ? engine::kSpots : m_announcer.keptOn();
    bool renamed = false;
    for (int k = 0; k < engine::kSpots; ++k) {
        const QString name = board_access::spotName(k, board.picture[k]);
        QString description = m_session.canMove(std::int16_t(k)) ? tr("can move") : QString();
        if (k == keptOn)
            description = kept;
        // Qt tells screen readers of every name or description set, changed or not, so
        // only the changes are set.
        if (name != m_spots[k]->accessibleName()) {
            renamed = true;
            m_spots[k]->setAccessibleName(name);
        }
        if (description != m_spots[k]->accessibleDescription())
            m_spots[k]->setAccessibleDescription(description);
    }
    const QString line =
        keptOn == BoardView::kNoSpot ? kept : board_access::positionLine(m_session);
    if (line != m_board->accessibleDescription())
        m_board->setAccessibleDescription(line);
    if (renamed)
        focusCursor();
}
