#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace listora {

// Keeps one instance of the program running per user and executable. The first start locks a file and
// listens on a local socket, both named after a hash of the user id and the executable's full path, so
// that copies of the program in different folders do not see each other. A second start finds the lock
// held, asks the first to come forward and ends. The lock is a kernel lock on the file, which ends with
// the process that holds it: whatever a crash or anyone else left at the lock's path is taken over.
// Lock and socket live in a folder only the user can reach, and a request to come forward is sent to and
// accepted from the same user only.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // The lock and the socket live in DefaultLockFolder().
    explicit SingleInstance(const QString& executablePath, QObject* parent = nullptr);
    // The lock and the socket live in lockFolder (created 0700 when missing).
    SingleInstance(const QString& executablePath, const QString& lockFolder, QObject* parent = nullptr);
    // Releases the lock and removes the socket when this is the running instance.
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process is now the running instance (it holds the lock and listens). Otherwise another
    // instance of this user holds the lock: this one asks it to come forward, waits at most a moment for
    // it to confirm, and returns false. A lock that cannot be taken for another reason (a folder that
    // cannot be written) does not keep the program from running.
    bool TryBecomePrimary();
    bool IsPrimary() const { return m_primary; }
    // After TryBecomePrimary returned false: whether the running instance confirmed the request (the
    // caller then ends with status 0). Without a confirmation, Problem() says why this start cannot go on.
    bool ActivationConfirmed() const { return m_confirmed; }
    QString Problem() const { return m_problem; }

    // "listora-" and 16 hexadecimal digits, the same for every spelling of one executable's path.
    QString Key() const { return m_key; }
    QString LockFilePath() const;
    // The local socket's full path: in the lock folder, or in a private folder of the temporary folder
    // when the lock folder's path is too long for a socket.
    QString ServerName() const;

    // ${XDG_RUNTIME_DIR} when it is the user's own and private; otherwise "listora-run" in the user's state
    // folder (${XDG_STATE_HOME}, or ~/.local/state).
    static QString DefaultLockFolder();
    static QString KeyFor(const QString& executablePath);

signals:
    // On the running instance: a second start of the same user asked it to come forward.
    void activationRequested();

private:
    enum class LockResult { Taken, HeldByAnother, Unavailable };
    LockResult Lock();
    void Listen();
    void AcceptConnections();
    void ReadRequest(QLocalSocket* socket);
    void RequestActivation();

    QString m_folder;
    QString m_key;
    int m_lockDescriptor = -1;
    QLocalServer* m_server = nullptr;
    bool m_primary = false;
    bool m_confirmed = false;
    QString m_problem;
};

} // namespace listora
