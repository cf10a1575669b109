// board_window/game_names.cpp: the names of numbered deals.
#include "board_window/game_names.h"

#include <QCoreApplication>

namespace game_names {
// Gives the translated title for each of the three difficulties; any other value falls through to
// an empty string.
QString difficultyTitle(solver::Difficulty difficulty)
{
    switch (difficulty) {
    case solver::Difficulty::Easy: return QCoreApplication::translate("Game", "Easy");
    case solver::Difficulty::Medium: return QCoreApplication::translate("Game", "Medium");
    case solver::Difficulty::Hard: return QCoreApplication::translate("Game", "Hard");
    }
    return QString();
}

QString dealName(const engine::Origin &origin)
{
    // An origin numbered 0 gets no name whatever its kind, because the number test comes before
    // the kind test.
    if (origin.number == 0)
        return QString();
    QString difficulty;
    // Only the three numbered kinds have a difficulty title; None, Deal and Loaded give an empty
    // name even with a nonzero number.
    switch (origin.kind) {
    case engine::GameKind::Easy: difficulty = difficultyTitle(solver::Difficulty::Easy); break;
    case engine::GameKind::Medium: difficulty = difficultyTitle(solver::Difficulty::Medium); break;
    case engine::GameKind::Hard: difficulty = difficultyTitle(solver::Difficulty::Hard); break;
    case engine::GameKind::None:
    case engine::GameKind::Deal:
    case engine::GameKind::Loaded:
        return QString();
    }
    // For example, kind Medium with number 48213 gives "Medium deal 48213".
    return QCoreApplication::translate("Game", "%1 deal %2").arg(difficulty).arg(origin.number);
}

// MoveCommands::askDeal pairs this kind with the deal number as the request it hands to takeDeal;
// any value outside the three difficulties gives None.
engine::GameKind kindOf(solver::Difficulty difficulty)
{
    switch (difficulty) {
    case solver::Difficulty::Easy: return engine::GameKind::Easy;
    case solver::Difficulty::Medium: return engine::GameKind::Medium;
    case solver::Difficulty::Hard: return engine::GameKind::Hard;
    }
    return engine::GameKind::None;
}
} // namespace game_names
