// board_window/announcer.cpp: the lines screen readers hear, and how each reaches them once.
#include "board_window/announcer.h"

#include "board_window/board_accessible.h"
#include "board_window/board_view.h"
#include "board_window/session_signals.h"
#include "board_window/spot_image.h"

namespace {
constexpr int kProgressEvery = 10;  // Solve says how far it has come after this many moves
} // namespace

Announcement::Announcement(QWidget *board) : QWidget(board)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);  // paints nothing; only its showing is heard
    hide();
}

void Announcement::announce(const QString &line)
{
    // Renamed while hidden, so that only the showing is news; the same line twice is
    // said twice.
    hide();
    setAccessibleName(line);
    show();
}

Announcer::Announcer(BoardView *board, const std::array<SpotImage *, engine::kSpots> &spots,
                     const engine::Session &session, SessionSignals &sessionSignals)
    : QObject(board), m_board(board), m_spots(spots), m_session(session),
      m_announcement(new Announcement(board))
{
    connect(&sessionSignals, &SessionSignals::moved, this, &Announcer::onMoved);
}

QString Announcer::moveLine(const engine::Session &session, const engine::Move &move)
{
    if (move.to < 0 || move.to >= engine::kSpots)
        return QString();
    const std::int16_t piece = session.board().picture[move.to];
    if (piece <= engine::kBlank)
        return QString();
    const bool hub = move.to == engine::kHub;
    switch (move.cause) {
    case engine::MoveCause::Play:
        return hub ? tr("piece %1 moved to the hub").arg(piece)
                   : tr("piece %1 moved to spot %2").arg(piece).arg(move.to);
    case engine::MoveCause::Undo:
        return hub ? tr("Undo: piece %1 back to the hub").arg(piece)
                   : tr("Undo: piece %1 back to spot %2").arg(piece).arg(move.to);
    case engine::MoveCause::Redo:
        return hub ? tr("Redo: piece %1 to the hub").arg(piece)
                   : tr("Redo: piece %1 to spot %2").arg(piece).arg(move.to);
    case engine::MoveCause::Playback:
        break;  // a move every 0.3 s is too fast to say; Solve counts them in tens instead
    }
    return QString();
}

void Announcer::onMoved(const engine::Move &move)
{
    if (move.cause != engine::MoveCause::Playback) {
        // The spots are renamed once the session says it has changed, which follows every
        // move: the line goes into the description then, with the new names.
        keep(moveLine(m_session, move));
        return;
    }
    ++m_played;
    const int left = m_session.planLeft();
    // The last move brings the win window, which says the rest.
    if (m_played % kProgressEvery == 0 && left > 0)
        say(tr("%n moves played, %1 to go", nullptr, m_played).arg(left));
}

void Announcer::playbackStarted()
{
    m_played = 0;
    const int left = m_session.planLeft();
    say(left == 1 ? tr("Solving: 1 move. Press any key to stop")
                  : tr("Solving: %n moves. Press any key to stop", nullptr, left));
}

void Announcer::loadEnded()
{
    say(tr("Saved game loaded. %1").arg(board_access::blankLine(m_session.board())));
}

void Announcer::say(const QString &line)
{
    if (line.isEmpty())
        return;
    keep(line);
    QWidget *target = m_keptOn == BoardView::kNoSpot ? static_cast<QWidget *>(m_board)
                                                     : m_spots[m_keptOn];
    if (target->accessibleDescription() != line)
        target->setAccessibleDescription(line);
}

void Announcer::keep(const QString &line)
{
    if (line.isEmpty())
        return;
    m_line = line;
    m_saidAt = m_session.generation();
    m_keptOn = m_board->cursorSpot();
    if (m_focusRead) {
        m_heard = false;
        return;
    }
    m_heard = true;
    m_announcement->announce(line);
}

QString Announcer::keptLine() const
{
    if (m_line.isEmpty() || m_saidAt != m_session.generation()
        || m_keptOn != m_board->cursorSpot())
        return QString();
    return m_line;
}

void Announcer::endFocusRead(bool read)
{
    m_focusRead = false;
    if (m_heard)
        return;
    m_heard = true;
    if (!read)
        m_announcement->announce(m_line);
}

void Announcer::forgetHeardLine()
{
    if (m_heard)
        m_line.clear();
}
