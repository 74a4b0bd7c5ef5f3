#pragma once

#include <QObject>

class QSocketNotifier;

namespace listora {

// SIGTERM, SIGINT and SIGHUP (logout, shutdown, kill, Ctrl+C in a terminal) reach the event loop as a
// signal, so that the program ends as orderly as when its window is closed. A second such signal ends the
// program at once, as if nothing caught it. One instance per process: a second one is not installed.
class TerminationSignals final : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the signals could not be caught (they then keep their default effect).
    bool IsInstalled() const { return m_notifier != nullptr; }

Q_SIGNALS:
    void terminationRequested(int signalNumber);

private:
    void ReadPending();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace listora
