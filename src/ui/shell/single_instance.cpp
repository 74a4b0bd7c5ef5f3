#include "ui/shell/single_instance.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

#include <unistd.h>

namespace listora {

namespace {

constexpr char kActivateRequest[] = "activate\n";
constexpr char kConfirmation[] = "ok\n";
// A request longer than this is not one of ours.
constexpr qint64 kLongestRequest = 64;
// How long a second start waits for the running instance to confirm.
constexpr int kActivationWaitMs = 2000;
// The running instance may hold the lock a moment before it listens: try to connect again this often.
constexpr int kConnectRetryMs = 50;
// A local socket's path must fit the system's address structure (108 bytes on Linux).
constexpr qsizetype kLongestSocketPath = 100;

} // namespace

SingleInstance::SingleInstance(const QString& executablePath, QObject* parent)
    : SingleInstance(executablePath, DefaultLockFolder(), parent) {}

SingleInstance::SingleInstance(const QString& executablePath, const QString& lockFolder, QObject* parent)
    : QObject(parent), m_folder(lockFolder), m_key(KeyFor(executablePath)) {}

SingleInstance::~SingleInstance() {
    if (m_server != nullptr) {
        m_server->close();
    }
}

QString SingleInstance::DefaultLockFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
        return runtime;
    }
    return QDir::tempPath();
}

QString SingleInstance::KeyFor(const QString& executablePath) {
    const QFileInfo info(executablePath);
    const QString canonical = info.canonicalFilePath();
    const QString path = canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(static_cast<qulonglong>(::getuid())));
    hash.addData(QByteArrayView("\n", 1));
    hash.addData(path.toUtf8());
    return QStringLiteral("listora-") + QString::fromLatin1(hash.result().toHex().left(16));
}

QString SingleInstance::LockFilePath() const {
    return QDir(m_folder).filePath(m_key + QStringLiteral(".lock"));
}

QString SingleInstance::ServerName() const {
    const QString path = QDir(m_folder).filePath(m_key + QStringLiteral(".socket"));
    return path.size() <= kLongestSocketPath ? path : m_key;
}

bool SingleInstance::TryBecomePrimary() {
    if (m_primary) {
        return true;
    }
    QDir().mkpath(m_folder);
    m_lock = std::make_unique<QLockFile>(LockFilePath());
    // Only a lock whose process is gone is stale, however old it is.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0) && m_lock->error() == QLockFile::LockFailedError) {
        m_lock.reset();
        RequestActivation();
        return false;
    }
    m_primary = true;
    Listen();
    return true;
}

void SingleInstance::Listen() {
    // Holding the lock, any socket at the name was left by an instance that crashed.
    QLocalServer::removeServer(ServerName());
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::AcceptConnections);
    // Without the socket a second start cannot bring this one forward, but this one still runs.
    m_server->listen(ServerName());
}

void SingleInstance::AcceptConnections() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRequest(socket); });
        ReadRequest(socket);
    }
}

void SingleInstance::ReadRequest(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kLongestRequest) {
            socket->abort();
        }
        return;
    }
    const QByteArray request = socket->readLine(kLongestRequest);
    if (request != kActivateRequest) {
        socket->abort();
        return;
    }
    socket->write(kConfirmation);
    socket->flush();
    emit activationRequested();
}

void SingleInstance::RequestActivation() {
    QDeadlineTimer deadline(kActivationWaitMs);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(ServerName());
        if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
            break;
        }
        if (deadline.remainingTime() <= kConnectRetryMs) {
            return;
        }
        QThread::msleep(kConnectRetryMs);
    }
    socket.write(kActivateRequest);
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) {
        return;
    }
    while (!socket.canReadLine() && socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
    }
    m_confirmed = socket.canReadLine() && socket.readLine(kLongestRequest) == kConfirmation;
    socket.disconnectFromServer();
}

} // namespace listora
