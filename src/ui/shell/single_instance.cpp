#include "ui/shell/single_instance.h"

#include "core/private_folder.h"
#include "core/xdg_folders.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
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

std::filesystem::path PathOf(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The user at the other end of a connected local socket is this process's user.
bool PeerIsThisUser(const QLocalSocket& socket) {
    ucred peer{};
    socklen_t length = sizeof peer;
    return ::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
           peer.uid == ::getuid();
}

// Only a socket of the user's own is asked to bring its program forward.
bool IsOwnSocket(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode) &&
           info.st_uid == ::getuid();
}

// Whatever is at a path that must be the user's own lock file and is not: removed, so that it can be made.
void RemoveIntruder(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0 && errno == EISDIR) {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
}

} // namespace

SingleInstance::SingleInstance(const QString& executablePath, QObject* parent)
    : SingleInstance(executablePath, DefaultLockFolder(), parent) {}

SingleInstance::SingleInstance(const QString& executablePath, const QString& lockFolder, QObject* parent)
    : QObject(parent), m_folder(lockFolder), m_key(KeyFor(executablePath)) {}

SingleInstance::~SingleInstance() {
    if (m_server != nullptr) {
        m_server->close();
    }
    if (m_lockDescriptor >= 0) {
        // The file stays: removing it could let two later starts lock two different files.
        ::close(m_lockDescriptor);
    }
}

QString SingleInstance::DefaultLockFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && IsPrivateFolder(PathOf(runtime))) {
        return runtime;
    }
    const std::filesystem::path state = XdgBaseFolder("XDG_STATE_HOME", ".local/state");
    return QFile::decodeName(QByteArray::fromStdString((state / "listora-run").string()));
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
    if (path.size() <= kLongestSocketPath) {
        return path;
    }
    const QString shortFolder =
        QDir(QDir::tempPath()).filePath(QStringLiteral("listora-%1").arg(static_cast<qulonglong>(::getuid())));
    return QDir(shortFolder).filePath(m_key + QStringLiteral(".socket"));
}

SingleInstance::LockResult SingleInstance::Lock() {
    if (!MakePrivateFolder(PathOf(m_folder))) {
        return LockResult::Unavailable;
    }
    const std::filesystem::path path = PathOf(LockFilePath());
    // A second try after clearing away what was not the user's own regular file.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (descriptor < 0) {
            if (errno == ELOOP || errno == EISDIR || errno == ENXIO || errno == EWOULDBLOCK) {
                RemoveIntruder(path);
                continue;
            }
            return LockResult::Unavailable;
        }
        struct stat info {};
        if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()) {
            ::close(descriptor);
            RemoveIntruder(path);
            continue;
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(descriptor);
            return error == EWOULDBLOCK ? LockResult::HeldByAnother : LockResult::Unavailable;
        }
        // For whoever looks: the holder's process id. The lock is the kernel's, not the text.
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(descriptor, 0) == 0) {
            [[maybe_unused]] const ssize_t written = ::pwrite(descriptor, pid.data(), pid.size(), 0);
        }
        m_lockDescriptor = descriptor;
        return LockResult::Taken;
    }
    return LockResult::Unavailable;
}

bool SingleInstance::TryBecomePrimary() {
    if (m_primary) {
        return true;
    }
    if (Lock() == LockResult::HeldByAnother) {
        RequestActivation();
        if (!m_confirmed) {
            m_problem = QStringLiteral("%1 is already running, but it did not answer the request to come forward. "
                                       "End the running %1 and start it again.")
                            .arg(QCoreApplication::applicationName());
        }
        return false;
    }
    m_primary = true;
    Listen();
    return true;
}

void SingleInstance::Listen() {
    const QString name = ServerName();
    if (QFileInfo(name).absolutePath() != QFileInfo(m_folder).absoluteFilePath() &&
        !MakePrivateFolder(PathOf(QFileInfo(name).absolutePath()))) {
        // Without the socket a second start cannot bring this one forward, but this one still runs.
        return;
    }
    // Holding the lock, any socket at the name was left by an instance that crashed.
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::AcceptConnections);
    m_server->listen(name);
}

void SingleInstance::AcceptConnections() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsThisUser(*socket)) {
            socket->abort();
            continue;
        }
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
        if (IsOwnSocket(ServerName())) {
            socket.connectToServer(ServerName());
            if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
                break;
            }
        }
        if (deadline.remainingTime() <= kConnectRetryMs) {
            return;
        }
        QThread::msleep(kConnectRetryMs);
    }
    if (!PeerIsThisUser(socket)) {
        socket.abort();
        return;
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
