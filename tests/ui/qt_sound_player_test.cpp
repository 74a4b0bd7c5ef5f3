/*
 * Checks a queued sound player with real files, both playable and broken. Play() adds to the
 * queue, Pending() counts what has not ended yet, and the soundEnded signal appends the path to
 * the fixture's ended list. The tests wait until Pending() falls to zero and only then compare
 * ended with what was asked for.
 */
#include "ui/platform/qt_sound_player.h"

#include "support/temp_dir.h"
#include "ui/widget_lookup.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace listora::test {
namespace {

// Writes the lowest byte first whatever the machine's byte order, so 8000 (0x1F40) in 4 bytes
// becomes 40 1F 00 00. A size above 4 would shift the 32-bit value too far.
void AppendLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// A quarter of a second of silence: 8 kHz, 8-bit mono PCM.
std::string SilentWave() {
    constexpr std::uint32_t kSamples = 2000;
    std::string bytes = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes of WAVE, 24 of the fmt chunk and 8
    // of the data header make 36, plus the samples.
    AppendLittleEndian(bytes, 36 + kSamples, 4);
    bytes += "WAVEfmt ";
    AppendLittleEndian(bytes, 16, 4);
    AppendLittleEndian(bytes, 1, 2);    // PCM
    AppendLittleEndian(bytes, 1, 2);    // mono
    AppendLittleEndian(bytes, 8000, 4); // samples per second
    AppendLittleEndian(bytes, 8000, 4); // bytes per second
    AppendLittleEndian(bytes, 1, 2);    // block alignment
    AppendLittleEndian(bytes, 8, 2);    // bits per sample
    bytes += "data";
    AppendLittleEndian(bytes, kSamples, 4);
    // 8-bit PCM is unsigned, so 0x80 is the middle level; zero bytes would be full deflection.
    bytes.append(kSamples, static_cast<char>(0x80));
    return bytes;
}

class QtSoundPlayerTest : public ::testing::Test {
protected:
    QtSoundPlayerTest() {
        QObject::connect(player.get(), &QtSoundPlayer::soundEnded, player.get(),
                         [this](const QString& path) { ended.push_back(path.toStdString()); });
    }

    TempDir folder;
    // A short stall limit: this machine may have no audio device, and a backend may then never answer.
    std::unique_ptr<QtSoundPlayer> player = std::make_unique<QtSoundPlayer>(nullptr, 3000);
    std::vector<std::string> ended;
};

TEST_F(QtSoundPlayerTest, PlayReturnsAtOnceAndTheSoundEndsLater) {
    player->Play(folder.File("missing.wav"));
    EXPECT_EQ(player->Pending(), 1);
    // Even a file that cannot be opened must not be reported from inside Play().
    EXPECT_TRUE(ended.empty());
    ASSERT_TRUE(WaitUntil([this] { return player->Pending() == 0; }));
    EXPECT_EQ(ended, std::vector<std::string>{folder.File("missing.wav")});
}

TEST_F(QtSoundPlayerTest, EverySoundEndsInTurnWhateverGoesWrong) {
    const std::vector<std::string> sounds = {
        folder.File("missing.wav"),
        folder.WriteFile("not-sound.wav", "This is a note, not a sound.\n"),
        folder.WriteFile("empty.wav", ""),
        folder.WriteFile("silence.wav", SilentWave()),
        folder.Path().string(), // a folder
        folder.WriteFile("silence-again.wav", SilentWave()),
    };
    for (const std::string& sound : sounds) {
        player->Play(sound);
    }
    // An empty path is not queued: it adds nothing to Pending() and leaves no entry in ended.
    player->Play("");
    EXPECT_EQ(player->Pending(), static_cast<int>(sounds.size()));

    ASSERT_TRUE(WaitUntil([this] { return player->Pending() == 0; }, 60000)) << ended.size() << " ended";
    EXPECT_EQ(ended, sounds);
}

TEST_F(QtSoundPlayerTest, ASoundAskedForAfterTheQueueRanDryStillPlays) {
    player->Play(folder.WriteFile("first.wav", SilentWave()));
    ASSERT_TRUE(WaitUntil([this] { return player->Pending() == 0; }, 30000));
    player->Play(folder.File("second.wav"));
    ASSERT_TRUE(WaitUntil([this] { return player->Pending() == 0; }, 30000));
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(QtSoundPlayerTest, APlayerDestroyedWhilePlayingLeavesNothingBehind) {
    player->Play(folder.WriteFile("silence.wav", SilentWave()));
    player->Play(folder.File("missing.wav"));
    QElapsedTimer started;
    started.start();
    // Let the first sound get under way, then take the player away in the middle of it.
    WaitUntil([&started] { return started.elapsed() > 100; });
    player.reset();
    WaitUntil([&started] { return started.elapsed() > 300; });
    // The first sound may have ended before the reset; the one still queued must not be reported
    // after it.
    EXPECT_LE(ended.size(), 1u);
}

} // namespace
} // namespace listora::test
