#pragma once

#include "audio/Mixer.h"
#include "audio/SoundOutput.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace Voske {

// Plays a stretch of a mix through the sound output and says where it is.
// The position comes from the frames the device has actually played, so what
// is drawn follows what is heard. Without a device it runs on the clock, in
// silence, and says why once.
class Player final : public QObject, private FrameSource
{
    Q_OBJECT

public:
    Player(SoundOutput &output, const ElapsedClock &clock, QObject *parent = nullptr);
    ~Player() override;

    // Plays frames [startFrame, endFrame) of the mix; stops what was playing.
    void play(std::shared_ptr<const Mixer> mix, qint64 startFrame, qint64 endFrame);
    void stop();

    bool isPlaying() const { return m_playing; }
    bool hasSound() const { return m_withSound; }
    // The frame that sounds now.
    qint64 position() const;

    // Takes the position and ends playback at the end frame. A timer calls it
    // once per screen frame while playing; tests call it directly.
    void refresh();

Q_SIGNALS:
    void positionChanged(qint64 frame);
    void stopped();
    // Playback runs silently: there is no sound device, for this reason.
    void soundUnavailable(const QString &reason);

private:
    qint64 readFrames(qint16 *out, qint64 maxFrames) override;

    SoundOutput &m_output;
    const ElapsedClock &m_clock;
    QTimer m_frameTimer;
    std::shared_ptr<const Mixer> m_mix;
    qint64 m_startFrame = 0;
    qint64 m_endFrame = 0;
    qint64 m_nextFrame = 0; // the next frame handed to the device
    qint64 m_startNanoseconds = 0;
    bool m_playing = false;
    bool m_withSound = false;
};

} // namespace Voske
