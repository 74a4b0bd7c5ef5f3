#include "ui/platform/qt_sound_player.h"

#include "ui/platform/display_text.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QMetaObject>
#include <QUrl>

namespace listora {

QtSoundPlayer::QtSoundPlayer(QObject* parent, int stallMs) : QObject(parent) {
    m_stall.setSingleShot(true);
    m_stall.setInterval(stallMs);
    connect(&m_stall, &QTimer::timeout, this, [this] { EndCurrent(); });
}

QtSoundPlayer::~QtSoundPlayer() {
    if (m_player != nullptr) {
        // The player's signals must not reach a half-destroyed object.
        m_player->disconnect(this);
        m_player->stop();
    }
}

void QtSoundPlayer::Play(const std::string& path) {
    if (path.empty()) {
        return;
    }
    m_queue.push_back(ToDisplayText(path));
    if (m_current.isEmpty()) {
        // Started from the event loop: the caller is back before anything of the sound happens.
        QueueStart();
    }
}

void QtSoundPlayer::QueueStart() {
    if (m_startQueued) {
        return;
    }
    m_startQueued = true;
    QMetaObject::invokeMethod(
        this, [this] { StartNext(); }, Qt::QueuedConnection);
}

QMediaPlayer& QtSoundPlayer::Player() {
    if (m_player == nullptr) {
        // Made at the first sound: a program that never plays one never loads the media backend.
        m_player = new QMediaPlayer(this);
        m_output = new QAudioOutput(this);
        m_player->setAudioOutput(m_output);
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia) {
                EndCurrent();
            } else if (!m_current.isEmpty()) {
                m_stall.start();
            }
        });
        connect(m_player, &QMediaPlayer::errorOccurred, this, [this] { EndCurrent(); });
        connect(m_player, &QMediaPlayer::positionChanged, this, [this] {
            if (!m_current.isEmpty()) {
                m_stall.start();
            }
        });
        connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
            if (state == QMediaPlayer::StoppedState) {
                EndCurrent();
            }
        });
    }
    return *m_player;
}

void QtSoundPlayer::StartNext() {
    m_startQueued = false;
    if (!m_current.isEmpty() || m_queue.empty()) {
        return;
    }
    m_current = m_queue.front();
    m_queue.pop_front();
    if (!QFileInfo(m_current).isFile()) {
        EndCurrent();
        return;
    }
    m_stall.start();
    QMediaPlayer& player = Player();
    player.setSource(QUrl::fromLocalFile(m_current));
    player.play();
}

void QtSoundPlayer::EndCurrent() {
    if (m_current.isEmpty()) {
        return;
    }
    m_stall.stop();
    const QString ended = m_current;
    m_current.clear();
    if (m_player != nullptr && m_player->playbackState() != QMediaPlayer::StoppedState) {
        m_player->stop();
    }
    emit soundEnded(ended);
    // The next sound starts from the event loop, never inside one of the player's own signals.
    if (!m_queue.empty()) {
        QueueStart();
    }
}

} // namespace listora
