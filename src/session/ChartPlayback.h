#pragma once

#include "audio/ChartTiming.h"
#include "session/OpenChartSong.h"
#include "audio/Player.h"
#include "settings/SongSettings.h"
#include "audio/Waveform.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

namespace Voske {

class ChartDocument;
class SongDecoder;
class StretchedSong;

// Playback of the open chart with its song: keeps the chart's song, decodes
// it once, mixes song and ticks and plays them, and says where the play line
// is. It stops on its own at the end of the chart, or of the song when that
// is later, and whenever the chart changes.
class ChartPlayback final : public QObject
{
    Q_OBJECT

public:
    ChartPlayback(ChartDocument &document, const QString &settingsFile, SoundOutput &output,
                  const ElapsedClock &clock, SongDecoder &decoder, QObject *parent = nullptr);
    ~ChartPlayback() override;

    // The song of the open chart (see OpenChartSong); a new song is decoded
    // in the background. setSong and chartSaved fail with why the song could
    // not be kept.
    const ChartSong &song() const { return m_song.song(); }
    Result<void> setSong(const ChartSong &song);
    // Another chart is open: its own song, or none for an untitled one.
    void chartReplaced();
    Result<void> chartSaved();

    // The preferences take effect at once (a new rate while playing goes on
    // at that rate from where it is); fails with why they could not be kept
    // in the settings file for the next start.
    PlaybackPreferences preferences() const { return m_preferences; }
    Result<void> setPreferences(const PlaybackPreferences &preferences);

    // Plays from the start of a bar to the end of the chart or the song,
    // whichever is later; fails with why
    // the chart cannot play (its tempo). While the song is still being
    // decoded, sound starts as soon as the song is there from that bar on,
    // and waits (the play line held) whenever it catches up with decoding.
    Result<void> play(int fromBar);
    // The same from a row of the chart (0 = the first row of bar 1), and on
    // at least to the end of the bar throughBar (recording runs past the
    // steps, to write on).
    Result<void> playFromRow(int fromRow, int throughBar = 0);
    // Plays the rows first to last, both included, over and over until stopped.
    Result<void> playLoop(int firstRow, int lastRow);
    void stop();
    bool isPlaying() const { return m_player.isPlaying(); }
    bool isLooping() const { return isPlaying() && m_loopEndRow >= 0; }
    // While playing: the row a key pressed at an event timestamp writes on
    // (the frame the device played then, less the input latency, snapped to
    // every step-th row); nothing while stopped.
    std::optional<qint64> recordedRowAt(quint64 eventTimestampMs, int step) const;
    // While playing: the time in the song (ms from its first sample, as at
    // full speed) that the device played when an input event was stamped,
    // or plays now; nothing while stopped.
    std::optional<double> songMsAtEvent(quint64 eventTimestampMs) const;
    std::optional<double> songMsNow() const;

    // The whole song, decoded; nothing while it is still being decoded, when
    // it could not be read to its end, or when the chart has no song.
    std::shared_ptr<const Pcm> decodedSong() const;

    // Moves the time in the song at which bar 1 begins, kept with the chart's
    // song: while playing, the song goes on as it is and the ticks and the
    // play line follow at once. Fails with why the song could not be kept,
    // or when the chart has no song.
    Result<void> moveOffset(qint32 deltaMs);

    // The outline of the song as far as it is decoded; it fills in while
    // decoding, a few times a second.
    const Waveform &waveform() const { return m_waveform; }
    // The song is being decoded.
    bool isDecoding() const;
    // Why the chart's song could not be read, or empty.
    const QString &songProblem() const { return m_songProblem; }
    // The bar that holds the song's last sample (as far as it is decoded),
    // at most bar 999; 0 without a song or before any of it is decoded.
    int songLastBar() const;

    // The song's timing against the chart: frame of the song at a row
    // (0 = start of bar 1); nothing when the chart's tempo cannot play.
    std::optional<ChartTiming> songTiming() const;

    Player &player() { return m_player; }

Q_SIGNALS:
    // The play line, as a bar position (1.0 = start of bar 1).
    void playPositionChanged(double barPosition);
    void playingChanged(bool playing);
    void waveformChanged();
    // The song's offset has moved (the waveform is drawn against it).
    void offsetChanged(qint32 offsetMs);
    // A short line for the status bar and its longer explanation; both empty
    // clear it.
    void statusChanged(const QString &text, const QString &detail);

private:
    void decodeSong();
    Result<void> playRows(int firstRow, int lastRow, int throughBar);
    void songDecoded();
    void songFailed(const QString &reason);
    void extendWaveform();
    // Plays from a row to the row before endRow, or to the end of the chart
    // when endRow is below 0.
    void startPlaying(qint64 fromRow, qint64 endRow);
    // Plays what m_timing, m_playingRow and m_loopEndRow say from a frame of
    // the mix on, with the song stretched when the rate is below 1.
    void playFromFrame(qint64 frame);
    // Goes on at the preferences' rate from the row that plays now.
    void followRate();
    double rate() const { return m_preferences.ratePercent / 100.0; }
    void playerMoved(qint64 frame);
    // The last bar of what plays from a row to endRow (or to the end).
    int lastPlayingBar(qint64 fromRow, qint64 endRow) const;
    // Decoded to its end: the mix of what plays ends where the song does.
    void followSongEnd();
    std::shared_ptr<const Mixer> makeMix(const ChartTiming &timing, bool withSong, int lastBar,
                                         std::shared_ptr<const Pcm> song) const;
    // The song as a mix plays it: stretched, or as decoded.
    std::shared_ptr<const Pcm> songPcm(const std::unique_ptr<StretchedSong> &stretched) const;
    // The frame at which what plays ends: the end of the loop or of the chart.
    qint64 endFrame(const ChartTiming &timing, int lastBar) const;
    // Looping with sound: the next pass handed to the player ahead of time.
    void prepareNextPass();
    void playerLooped();
    void playerSwitched();
    void playerStopped();
    void showSongProblem();

    ChartDocument &m_document;
    QString m_settingsFile;
    OpenChartSong m_song;
    PlaybackPreferences m_preferences;
    Player m_player;
    SongDecoder *m_decoder;
    QString m_decodedFile; // the file m_pcm holds, or is being decoded into
    std::shared_ptr<const Pcm> m_pcm;
    Waveform m_waveform;
    QTimer m_decodeProgress; // takes the newly decoded pieces into the waveform
    std::optional<ChartTiming> m_timing; // of what is playing, at its rate
    std::unique_ptr<StretchedSong> m_stretched; // the song of what is playing, slowed
    std::unique_ptr<StretchedSong> m_nextStretched; // the same for the loop's next pass
    // A change of rate while playing with sound, until the player goes over to it.
    std::optional<ChartTiming> m_switchTiming;
    std::unique_ptr<StretchedSong> m_switchStretched;
    std::unique_ptr<StretchedSong> m_switchNextStretched;
    bool m_switchingRate = false;        // the player stops only to go on at another rate
    qint64 m_playingRow = 0;             // the row playing started from
    qint64 m_loopEndRow = -1;            // the row after a loop, or -1
    int m_throughBar = 0;                // the last bar played at least
    QString m_silentReason;              // why what plays is not heard
    QString m_songProblem;               // why the song is not heard
};

} // namespace Voske
