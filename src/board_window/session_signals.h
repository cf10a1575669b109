// board_window/session_signals.h: the session's news as Qt signals, so that each window
// connects once and redraws from what the session holds.
#pragma once

#include "engine/session.h"

#include <QObject>

class SessionSignals final : public QObject, public engine::SessionListener
{
    Q_OBJECT
public:
    // Listens to session for as long as this object lives.
    SessionSignals(engine::Session &session, QObject *parent);
    ~SessionSignals() override;

signals:
    // After every change: redraw the spots, the menus, the captions and the descriptions.
    void changed();
    // Each piece that slid, before changed(): the click sound and the words for it.
    void moved(engine::Move move);

private:
    void onMoved(const engine::Move &move) override { emit moved(move); }
    void onChanged() override { emit changed(); }

    engine::Session &m_session;
};
