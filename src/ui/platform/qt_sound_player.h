#pragma once

#include "core/ports/sound_player.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <string>

class QAudioOutput;
class QMediaPlayer;

namespace listora {

// Plays reminder sounds with Qt Multimedia, one after another, without ever waiting for one: Play only
// queues the file, the player reports its end through the event loop. Any format the media backend
// decodes will do. Whatever goes wrong (a missing file, a file that is not sound, no audio device, a
// backend that never answers) ends that sound quietly and the next one starts.
class QtSoundPlayer final : public QObject, public SoundPlayer {
    Q_OBJECT

public:
    // stallMs: how long a sound may go without any progress before it is given up.
    explicit QtSoundPlayer(QObject* parent = nullptr, int stallMs = 10000);
    ~QtSoundPlayer() override;

    void Play(const std::string& path) override;

    // The sounds not yet ended, the one playing included.
    int Pending() const { return static_cast<int>(m_queue.size()) + (m_current.isEmpty() ? 0 : 1); }

signals:
    // A sound has ended, played to its end or given up.
    void soundEnded(const QString& path);

private:
    void QueueStart();
    void StartNext();
    void EndCurrent();
    QMediaPlayer& Player();

    std::deque<QString> m_queue;
    QString m_current;
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_output = nullptr;
    QTimer m_stall;
    bool m_startQueued = false;
};

} // namespace listora
