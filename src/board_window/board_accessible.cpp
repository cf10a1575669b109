// board_window/board_accessible.cpp: the accessible spots and board, and their words.
#include "board_window/board_accessible.h"

#include "board_window/board_view.h"
#include "board_window/game_names.h"
#include "board_window/spot_image.h"

#include <QAccessibleWidget>
#include <QCoreApplication>

#include <algorithm>

namespace board_access {
// The hub is named "Hub" and every other spot "Spot N". A picture at or below kBlank reads as
// blank, so spot 14 showing 13 gives "Spot 14: piece 13", and spot 15 showing kBlank gives "Spot
// 15: blank".
QString spotName(int spot, std::int16_t picture)
{
    const QString where = spot == engine::kHub
                              ? QCoreApplication::translate("Board", "Hub")
                              : QCoreApplication::translate("Board", "Spot %1").arg(spot);
    if (picture <= engine::kBlank)
        return QCoreApplication::translate("Board", "%1: blank").arg(where);
    return QCoreApplication::translate("Board", "%1: piece %2").arg(where).arg(picture);
}

QString blankLine(const engine::Board &board)
{
    // The scan goes in spot order and stops at the first blank. "No blank" is returned only when
    // no spot holds one.
    for (int k = 0; k < engine::kSpots; ++k) {
        if (board.board_spots[k].piece != engine::kBlank)
            continue;
        if (k == engine::kHub)
            return QCoreApplication::translate("Board", "Blank on the hub");
        return QCoreApplication::translate("Board", "Blank on spot %1").arg(k);
    }
    return QCoreApplication::translate("Board", "No blank");
}

QString positionLine(const engine::Session &session)
{
    // Loading is checked before hasGame, so a load in progress is reported as loading whatever the
    // session held before.
    if (session.busy() == engine::Session::Busy::Loading)
        return QCoreApplication::translate("Board", "Loading the saved game");
    if (!session.hasGame())
        return QCoreApplication::translate("Board",
                                           "No game yet. Press Alt+F, then N, for a new game.");
    const engine::Board &board = session.board();
    // Piece p belongs on ring spot p. Listed by piece, each with the spot it stands on, so
    // that the player learns where to find it.
    QStringList misplaced;
    // Piece p is home only when spot p holds it. For each piece that is not home, the inner loop
    // searches every spot for it, the hub included.
    for (int p = 1; p < engine::kSpots; ++p) {
        if (board.board_spots[p].piece == p)
            continue;
        for (int k = 0; k < engine::kSpots; ++k) {
            if (board.board_spots[k].piece != p)
                continue;
            // A piece found on several spots is listed once for each spot, and a piece found on
            // none is not listed.
            misplaced << (k == engine::kHub
                              ? QCoreApplication::translate("Board", "piece %1 on the hub").arg(p)
                              : QCoreApplication::translate("Board", "piece %1 on spot %2")
                                    .arg(p)
                                    .arg(k));
        }
    }
    const QString line =
        misplaced.isEmpty()
            ? QCoreApplication::translate("Board", "%1; every piece in place").arg(blankLine(board))
            : QCoreApplication::translate("Board", "%1; out of place: %2")
                  .arg(blankLine(board), misplaced.join(QStringLiteral(", ")));
    // A numbered deal is named first, so that the player can deal it again.
    const QString name = game_names::dealName(session.origin());
    // dealName is empty for an origin with no numbered deal; then the position line stands alone.
    return name.isEmpty() ? line : name + QStringLiteral(". ") + line;
}

} // namespace board_access

namespace {
BoardView *boardOf(const QWidget *spot)
{
    // This is null when the spot's parent is not a BoardView; state() checks for that before
    // asking the board anything.
    return qobject_cast<BoardView *>(spot->parentWidget());
}

class SpotAccessible final : public QAccessibleWidget
{
public:
    explicit SpotAccessible(SpotImage *spot) : QAccessibleWidget(spot, QAccessible::Button) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        const BoardView *board = boardOf(widget());
        // The spot widget never holds focus itself. It reads as focused only while the board has
        // keyboard focus and the board's cursor is on this spot's index.
        state.focused = board && board->hasFocus()
                        && board->cursorSpot() == static_cast<SpotImage *>(widget())->index();
        return state;
    }
    // Only "Move": the spot takes no focus of its own, so Qt's SetFocus is left out.
    QStringList actionNames() const override { return {board_access::kMoveAction}; }
    QString localizedActionName(const QString &name) const override
    {
        return name == board_access::kMoveAction
                   ? QCoreApplication::translate("Board", "Move", "the action of a spot")
                   : QAccessibleWidget::localizedActionName(name);
    }
    QString localizedActionDescription(const QString &name) const override
    {
        return name == board_access::kMoveAction
                   ? QCoreApplication::translate("Board", "Slides the piece into the blank")
                   : QString();
    }
    void doAction(const QString &name) override
    {
        // The spot only requests the move. BoardKeys takes that request through a queued
        // connection and the session's gate, so this returns before the move is made.
        if (name == board_access::kMoveAction)
            static_cast<SpotImage *>(widget())->requestMove();
    }
    // No keys are reported for Move, because the board's keys act on the cursor's spot rather than
    // on a particular spot.
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

class BoardAccessible final : public QAccessibleWidget
{
public:
    explicit BoardAccessible(BoardView *board) : QAccessibleWidget(board, QAccessible::Grouping)
    {
    }

    // The spots only, in spot order: the drawing layer above them is no part of the tree.
    int childCount() const override { return int(spots().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<SpotImage *> all = spots();
        // Indexes follow the sorted list. focusChild passes the cursor's spot straight in as an
        // index, which relies on spot indexes running from 0 without gaps.
        if (index < 0 || index >= all.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(all[index]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        // A null child and a child that is not a SpotImage both give -1.
        return int(spots().indexOf(qobject_cast<SpotImage *>(child->object())));
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // This returns the first spot, in spot order, whose rectangle holds the point; the overlay
        // drawn above the spots is never hit.
        for (SpotImage *spot : spots()) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(spot);
            if (face && face->rect().contains(x, y))
                return face;
        }
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const auto *board = static_cast<BoardView *>(widget());
        if (!board->hasFocus() || board->cursorSpot() == BoardView::kNoSpot)
            return nullptr;
        return child(board->cursorSpot());
    }

private:
    QList<SpotImage *> spots() const
    {
        // The spots are gathered afresh on each call, direct children only. The Announcement and
        // other child widgets are left out because they are not SpotImages, and the sort orders
        // the spots by index, not by creation order.
        QList<SpotImage *> all = widget()->findChildren<SpotImage *>(Qt::FindDirectChildrenOnly);
        std::sort(all.begin(), all.end(),
                  [](SpotImage *a, SpotImage *b) { return a->index() < b->index(); });
        return all;
    }
};

// The interface is chosen by class name, and the Announcement is given the Notification role. For
// any other class this returns null, which leaves that object to Qt's own factories.
QAccessibleInterface *boardFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("SpotImage"))
        return new SpotAccessible(static_cast<SpotImage *>(object));
    if (className == QLatin1String("BoardView"))
        return new BoardAccessible(static_cast<BoardView *>(object));
    if (className == QLatin1String("Announcement"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}
} // namespace

void installBoardAccessibility()
{
    // A function-local static is initialised only once, so installFactory runs on the first call
    // alone, and later calls do nothing.
    static const bool installed = [] {
        QAccessible::installFactory(boardFactory);
        return true;
    }();
    (void)installed;
}
