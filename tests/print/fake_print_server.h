#pragma once

#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

/// A TCP server on 127.0.0.1 that plays a print server misbehaving in one way. It serves from
/// this thread's event loop; a connection made while that loop is blocked waits in the
/// listen backlog, as with a server that accepted and never read.
class FakePrintServer : public QObject
{
public:
    enum class Behaviour
    {
        Silent,        ///< accepts and never answers, never hangs up
        Replies,       ///< answers "404 Not Found" the given delay after a request begins
        WantsPassword, ///< answers "401 Unauthorized" to every request at once
        HangsUp,       ///< closes each connection at once
        Refuses,       ///< nothing listens on the port
    };

    explicit FakePrintServer(Behaviour behaviour, int replyDelayMs = 0);

    quint16 port() const { return m_port; }
    /// The value of CUPS_SERVER that points at this server.
    QByteArray address() const;

private:
    void takeConnection();

    Behaviour m_behaviour;
    int m_replyDelayMs;
    QTcpServer m_server;
    quint16 m_port = 0;
    QList<QTcpSocket*> m_connections;
};
