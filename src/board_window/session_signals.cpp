// board_window/session_signals.cpp: listening to the session.
#include "board_window/session_signals.h"

SessionSignals::SessionSignals(engine::Session &session, QObject *parent)
    : QObject(parent), m_session(session)
{
    // The session reports to this object from now on; the destructor hands it nullptr, so the
    // session keeps no pointer to an object that is gone.
    m_session.setListener(this);
}

SessionSignals::~SessionSignals()
{
    m_session.setListener(nullptr);
}
