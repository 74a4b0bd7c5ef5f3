#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace listora {

// Keeps one instance of the program running per user and executable. The first start takes a lock file
// and listens on a local socket, both named after a hash of the user id and the executable's full path,
// so that copies of the program in different folders do not see each other. A second start finds the
// lock taken, asks the first to come forward and ends. A lock or socket that a crashed instance left
// behind is taken over.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // The lock and the socket live in ${XDG_RUNTIME_DIR}, or the temporary folder without one.
    explicit SingleInstance(const QString& executablePath, QObject* parent = nullptr);
    // The lock and the socket live in lockFolder (created when missing).
    SingleInstance(const QString& executablePath, const QString& lockFolder, QObject* parent = nullptr);
    // Releases the lock and removes the socket when this is the running instance.
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process is now the running instance (it holds the lock and listens). Otherwise it
    // asks the running instance to come forward, waits at most a moment for it to confirm, and returns
    // false: the caller then ends with status 0. A lock that cannot be taken for another reason than a
    // running instance (a folder that cannot be written) does not keep the program from running.
    bool TryBecomePrimary();
    bool IsPrimary() const { return m_primary; }
    // After TryBecomePrimary returned false: whether the running instance confirmed the request.
    bool ActivationConfirmed() const { return m_confirmed; }

    // "listora-" and 16 hexadecimal digits, the same for every spelling of one executable's path.
    QString Key() const { return m_key; }
    QString LockFilePath() const;
    // The local socket's full path (only the key when the folder's path is too long for a socket).
    QString ServerName() const;

    static QString DefaultLockFolder();
    static QString KeyFor(const QString& executablePath);

signals:
    // On the running instance: a second start asked it to come forward.
    void activationRequested();

private:
    void Listen();
    void AcceptConnections();
    void ReadRequest(QLocalSocket* socket);
    void RequestActivation();

    QString m_folder;
    QString m_key;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    bool m_primary = false;
    bool m_confirmed = false;
};

} // namespace listora
