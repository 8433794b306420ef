/*
 * Plays one fixed misbehaviour towards each client that connects. The constructor picks a free
 * port and, unless the server refuses, hands new connections to takeConnection(), which runs from
 * the event loop and acts by m_behaviour.
 */
#include "fake_print_server.h"

#include <QTimer>

FakePrintServer::FakePrintServer(Behaviour behaviour, int replyDelayMs)
    : m_behaviour(behaviour), m_replyDelayMs(replyDelayMs)
{
    if (!m_server.listen(QHostAddress::LocalHost))
        qFatal("cannot listen on 127.0.0.1: %s", qPrintable(m_server.errorString()));
    // Kept here because the server reports port 0 once closed, and address() must still name the
    // port for Refuses.
    m_port = m_server.serverPort();
    if (behaviour == Behaviour::Refuses) {
        m_server.close(); // the port was free a moment ago and nobody listens now
        return;
    }
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One newConnection signal may stand for several waiting clients.
        while (m_server.hasPendingConnections())
            takeConnection();
    });
}

QByteArray FakePrintServer::address() const
{
    return "127.0.0.1:" + QByteArray::number(m_port);
}

void FakePrintServer::takeConnection()
{
    QTcpSocket* socket = m_server.nextPendingConnection();
    switch (m_behaviour) {
    case Behaviour::Silent:
        m_connections << socket; // kept open, never read
        break;
    case Behaviour::HangsUp:
        socket->close();
        socket->deleteLater();
        break;
    case Behaviour::Replies:
    case Behaviour::WantsPassword:
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            socket->readAll();
            // A request can arrive in pieces, each with its own readyRead; only the first starts a
            // reply, the others are just drained.
            if (socket->property("answered").toBool())
                return;
            socket->setProperty("answered", true);
            const QByteArray status = m_behaviour == Behaviour::Replies
                                          ? "404 Not Found\r\n"
                                          : "401 Unauthorized\r\n"
                                            "WWW-Authenticate: Basic realm=\"CUPS\"\r\n";
            QTimer::singleShot(m_replyDelayMs, socket, [socket, status] {
                socket->write("HTTP/1.1 " + status +
                              "Content-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
            });
        });
        break;
    // Not reached: the constructor returns before connecting newConnection.
    case Behaviour::Refuses:
        break;
    }
}
