#pragma once

#include "audio/Mixer.h"
#include "audio/SoundOutput.h"

#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace Voske {

// Plays a stretch of a mix through the sound output and says where it is.
// The position comes from the frames the device has actually played, so what
// is drawn follows what is heard. Without a device it runs on the clock, in
// silence, and says why once.
//
// The song may still be decoding. Playing starts once the mix is ready from
// the start frame on for a safety margin; whenever playback catches up with
// decoding it waits in silence, the position held, and goes on from the same
// frame once the margin is there again: nothing is skipped and nothing
// undecoded is heard.
class Player final : public QObject, private FrameSource
{
    Q_OBJECT

public:
    // How far ahead of the play position the song must be decoded before
    // sound starts or resumes: a second, decoded in a few milliseconds.
    static constexpr qint64 SafetyMarginFrames = SampleRate;

    Player(SoundOutput &output, const ElapsedClock &clock, QObject *parent = nullptr);
    ~Player() override;

    // Plays frames [startFrame, endFrame) of the mix; stops what was playing.
    void play(std::shared_ptr<const Mixer> mix, qint64 startFrame, qint64 endFrame);
    void stop();
    // Goes on from the frame that plays now with another mix of the same song
    // (other ticks) and another end; nothing when not playing.
    void replaceMix(std::shared_ptr<const Mixer> mix, qint64 endFrame);
    // With sound: at the end frame, go on at once from `startFrame` with this
    // mix (the next pass of a loop, made ready ahead), and so at each end
    // until another is set; the device never stops between passes. Without
    // sound, or with an empty mix, playing stops at the end.
    void setLoopMix(std::shared_ptr<const Mixer> mix, qint64 startFrame);
    // With sound: from `atFrame` of what plays (or the first frame after it
    // at which the new mix is ready), go on with `mix` from the frame `map`
    // gives for that frame, up to `endFrame`, without stopping the device:
    // another rate, made ready ahead. A frame before the one the device is
    // given next is reached in the loop's next pass. The loop's next pass,
    // if any, becomes `loopMix` from `loopStart`.
    struct Switch
    {
        std::shared_ptr<const Mixer> mix;
        qint64 atFrame = 0;
        std::function<qint64(qint64)> map;
        qint64 endFrame = 0;
        std::shared_ptr<const Mixer> loopMix;
        qint64 loopStart = 0;
        bool armed = true; // atFrame lies ahead in this pass
    };
    void switchMix(Switch next);

    bool isPlaying() const { return m_playing; }
    bool hasSound() const { return m_withSound; }
    // Playing, but held until more of the song is decoded.
    bool isWaiting() const;
    // The frame that sounds now.
    qint64 position() const;
    // The frame the device is given next: sounds a buffer's length from now.
    qint64 nextFrame() const { return m_nextFrame; }
    // The frame that sounded at a moment of the clock (a key press): the
    // position the last refresh took, moved on by the time between.
    double frameAtTime(qint64 nanoseconds) const;
    // The same at the moment an input event was stamped (milliseconds of the
    // system's monotonic clock). A stamp that cannot be on that clock (later
    // than now, or more than two seconds ago) counts as now.
    double frameAtEvent(quint64 eventTimestampMs) const;

    // Takes the position and ends playback at the end frame. A timer calls it
    // once per screen frame while playing; tests call it directly.
    void refresh();

Q_SIGNALS:
    void positionChanged(qint64 frame);
    void stopped();
    // What is heard now is the next pass of the loop, or the switched mix
    // (said before the position that follows it).
    void looped();
    void switched();
    // Playback runs silently: there is no sound device, for this reason.
    void soundUnavailable(const QString &reason);
    // Playback waits for the song to be decoded, or goes on again.
    void waitingChanged(bool waiting);

private:
    // Silence the device was given while playback waited: from device frame
    // deviceFrame on, `frames` frames, with the mix held at mixFrame.
    struct Gap
    {
        qint64 deviceFrame;
        qint64 mixFrame;
        qint64 frames;
    };

    // Where the mix frames jump at a device frame: a loop's next pass, a switch.
    struct Jump
    {
        qint64 deviceFrame;
        qint64 delta;
        bool loop;
    };

    qint64 readFrames(qint16 *out, qint64 maxFrames) override;
    // Frames of the mix as they come, without a jump.
    void readRun(qint16 *out, qint64 frames);
    // Takes a due switch or the loop's next pass at the next frame.
    void takeJumps();
    void jumpTo(qint64 frame, bool loop);
    // The mix can be played from a frame on without catching up with decoding.
    bool readyFrom(qint64 frame) const;
    static bool readyFrom(const Mixer &mix, qint64 frame, qint64 endFrame);
    qint64 clockPosition() const;

    SoundOutput &m_output;
    const ElapsedClock &m_clock;
    QTimer m_frameTimer;
    std::shared_ptr<const Mixer> m_mix;
    qint64 m_startFrame = 0;
    qint64 m_endFrame = 0;
    qint64 m_nextFrame = 0;    // the next mix frame handed to the device
    qint64 m_deviceFrames = 0; // frames handed to the device, silence included
    QList<Gap> m_gaps;         // the last is open while the device waits
    QList<Jump> m_jumps;
    qsizetype m_jumpsTold = 0; // jumps heard and signalled
    std::shared_ptr<const Mixer> m_loopMix;
    qint64 m_loopStart = 0;
    std::optional<Switch> m_switch;
    bool m_deviceWaiting = false;
    // Without a device: the clock's time at the start frame, and while held,
    // the frame it is held at.
    qint64 m_startNanoseconds = 0;
    qint64 m_clockHeldAt = -1;
    bool m_playing = false;
    bool m_withSound = false;
    bool m_reportedWaiting = false;
    // The clock's time and the position at the last refresh.
    qint64 m_anchorNanoseconds = 0;
    qint64 m_anchorFrame = 0;
};

} // namespace Voske
