/*
 * Ties the open chart, its song and the Player together. It decodes the song in the background and
 * grows its waveform. It turns a range of rows into a Mixer of song and ticks, and keeps that mix
 * right while playing as the rate, the offset or the decode changes. Playing is begun by
 * startPlaying(), which fixes m_timing, m_playingRow and m_loopEndRow; loops, rate switches and
 * the song's end rebuild mixes from those. Slowed playback stretches the song from a start frame,
 * with StretchedSong objects for the current pass, the loop's next pass and a pending rate switch,
 * each promoted when the player moves on. Any edit to the chart stops playing.
 */
#include "session/ChartPlayback.h"

#include "base/FileWrite.h"
#include "audio/ClickSchedule.h"
#include "audio/RecordTiming.h"
#include "chart/model/ChartDocument.h"
#include "chart/model/BarLine.h"
#include "chart/model/GridState.h"
#include "audio/SongDecoder.h"
#include "audio/TimeStretch.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>

namespace Voske {

ChartPlayback::ChartPlayback(ChartDocument &document, const QString &settingsFile,
                             SoundOutput &output, const ElapsedClock &clock,
                             SongDecoder &decoder, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_settingsFile(settingsFile)
    , m_song(settingsFile)
    , m_preferences(ReadPlaybackPreferences(settingsFile))
    , m_player(output, clock)
    , m_decoder(&decoder)
{
    connect(m_decoder, &SongDecoder::finished, this, &ChartPlayback::songDecoded);
    connect(m_decoder, &SongDecoder::failed, this, &ChartPlayback::songFailed);
    // The decoder says nothing per piece; the outline is brought up to date
    // a few times a second instead.
    m_decodeProgress.setInterval(100);
    connect(&m_decodeProgress, &QTimer::timeout, this, &ChartPlayback::extendWaveform);
    connect(&m_player, &Player::positionChanged, this, &ChartPlayback::playerMoved);
    connect(&m_player, &Player::stopped, this, &ChartPlayback::playerStopped);
    connect(&m_player, &Player::looped, this, &ChartPlayback::playerLooped);
    connect(&m_player, &Player::switched, this, &ChartPlayback::playerSwitched);
    // The player goes on silently; the reason is kept so showSongProblem() can show it while
    // playing.
    connect(&m_player, &Player::soundUnavailable, this, [this](const QString &reason) {
        m_silentReason = reason;
        showSongProblem();
    });
    connect(&m_player, &Player::waitingChanged, this, [this](bool waiting) {
        if (waiting)
            Q_EMIT statusChanged(tr("曲を読み込み中"), QString());
        else
            showSongProblem();
    });
    // What plays is the chart as it was: any change ends it.
    for (auto signal : {&ChartDocument::lineInserted, &ChartDocument::lineReplaced,
                        &ChartDocument::lineRemoved})
        connect(&document, signal, this, &ChartPlayback::stop);
    // Each braced list must hold member pointers of one type to deduce, hence two lists.
    for (auto signal : {&ChartDocument::linesReset, &ChartDocument::headerChanged})
        connect(&document, signal, this, &ChartPlayback::stop);
}

ChartPlayback::~ChartPlayback() = default;

Result<void> ChartPlayback::setSong(const ChartSong &song)
{
    const Result<void> kept = m_song.setSong(m_document.fileName(), song);
    // Only a song that was kept stops playing and is decoded; otherwise nothing changes and the
    // reason is returned.
    if (kept) {
        stop();
        decodeSong();
    }
    return kept;
}

void ChartPlayback::chartReplaced()
{
    // Stopped before the song is switched, so nothing goes on playing the old chart's song.
    stop();
    m_song.chartReplaced(m_document.fileName());
    decodeSong();
}

Result<void> ChartPlayback::chartSaved()
{
    return m_song.chartSaved(m_document.fileName());
}

Result<void> ChartPlayback::setPreferences(const PlaybackPreferences &preferences)
{
    // Applied at once even if writing the settings fails; followRate() moves a running play to the
    // new rate.
    m_preferences = preferences;
    followRate();
    if (const Result<void> written = WritePlaybackPreferences(m_settingsFile, preferences);
        !written)
        return Failed{WriteFailureMessage(written.reason())};
    return {};
}

// Decoding is kept for as long as the song stays the same file.
void ChartPlayback::decodeSong()
{
    const QString file = m_song.song().musicFile;
    // A failure that left nothing decoded has reset m_pcm, so the same file is tried again; a
    // partial decode is kept and not retried.
    if (file == m_decodedFile && (m_pcm || file.isEmpty()))
        return;
    m_songProblem.clear();
    // The old decode is cancelled before its Pcm and waveform are dropped, so no late piece
    // reaches the new state.
    m_decoder->cancel();
    m_decodeProgress.stop();
    m_pcm.reset();
    m_waveform = {};
    m_decodedFile = file;
    Q_EMIT waveformChanged();
    if (!file.isEmpty()) {
        // The Pcm being filled is held at once; isComplete() tells when it is whole.
        m_pcm = m_decoder->start(file);
        m_decodeProgress.start();
    }
}

bool ChartPlayback::isDecoding() const
{
    return m_pcm && !m_pcm->isComplete();
}

void ChartPlayback::extendWaveform()
{
    if (m_pcm && m_waveform.extend(*m_pcm))
        Q_EMIT waveformChanged();
}

void ChartPlayback::songDecoded()
{
    m_decodeProgress.stop();
    // One last extend picks up the final pieces, and followSongEnd() shortens playing now that the
    // song's length is known.
    extendWaveform();
    followSongEnd();
}

void ChartPlayback::songFailed(const QString &reason)
{
    m_decodeProgress.stop();
    extendWaveform();
    m_songProblem = reason;
    showSongProblem();
    if (m_pcm && m_pcm->frames() > 0)
        return; // what was decoded before the failure still plays
    // Nothing of the song: playing goes on as without one, ticking the beats.
    m_pcm.reset();
    // Restarted from the row playing began at, with no song, so the ticks take over.
    if (m_player.isPlaying()) {
        m_player.stop();
        startPlaying(m_playingRow, m_loopEndRow);
    }
}

void ChartPlayback::showSongProblem()
{
    // A decode problem is shown before a silent output; with neither, the status is cleared.
    if (!m_songProblem.isEmpty())
        Q_EMIT statusChanged(tr("曲を読めません"), m_songProblem);
    else if (m_player.isPlaying() && !m_silentReason.isEmpty())
        Q_EMIT statusChanged(tr("音なしで再生中"),
                             tr("音が出せません（%1）。再生は音なしで進みます。")
                                 .arg(m_silentReason));
    else
        Q_EMIT statusChanged(QString(), QString());
}

Result<void> ChartPlayback::play(int fromBar)
{
    return playFromRow(int(ChartTiming::rowIndex(std::clamp(fromBar, FirstBar, LastBar), 0)));
}

Result<void> ChartPlayback::playFromRow(int fromRow, int throughBar)
{
    return playRows(fromRow, -1, throughBar);
}

Result<void> ChartPlayback::playLoop(int firstRow, int lastRow)
{
    return playRows(firstRow, lastRow, 0);
}

Result<void> ChartPlayback::playRows(int firstRow, int lastRow, int throughBar)
{
    stop();
    m_throughBar = std::clamp(throughBar, 0, LastBar);
    // The tempo is checked only to fail early with its reason; startPlaying() recomputes it with
    // the song's offset.
    if (const Result<ChartTiming> timing = ChartTiming::fromTempoText(m_document.header().tempo, 0);
        !timing)
        return Result<void>::from(timing);
    const qint64 chartRows = ChartTiming::rowIndex(LastBar + 1, 0);
    const qint64 from = std::clamp<qint64>(firstRow, 0, chartRows - 1);
    // The end row is exclusive: first 10, last 5 clamps the last to 10, giving end 11, a one-row
    // loop. -1 plays to the end.
    startPlaying(from, lastRow < 0 ? -1 : std::clamp<qint64>(lastRow, from, chartRows - 1) + 1);
    return {};
}

void ChartPlayback::startPlaying(qint64 fromRow, qint64 endRow)
{
    const Chart &chart = m_document.chart();
    const std::shared_ptr<const Pcm> song = m_pcm;
    const Result<ChartTiming> timing =
        ChartTiming::fromTempoText(chart.header.tempo, song ? m_song.song().offsetMs : 0);
    if (!timing) {
        // A tempo that stopped parsing leaves playing off instead of failing.
        m_timing.reset();
        Q_EMIT playingChanged(false);
        return;
    }
    m_timing = timing->atRate(rate());
    m_playingRow = fromRow;
    m_loopEndRow = endRow;
    m_silentReason.clear();
    showSongProblem();
    Q_EMIT playingChanged(true);
    playFromFrame(m_timing->frameAt(fromRow));
}

void ChartPlayback::playFromFrame(qint64 frame)
{
    // The same mix as the practice track, played from a row to the end of the
    // chart or of the loop; slowed, the song is stretched from that frame on
    // and the ticks are placed at their slowed frames.
    const int lastBar = lastPlayingBar(m_playingRow, m_loopEndRow);
    m_stretched.reset();
    m_nextStretched.reset();
    m_switchStretched.reset();
    m_switchTiming.reset();
    // At rate 1.0 the decoded song is mixed as it is.
    if (m_pcm && m_timing->rate() != 1.0)
        m_stretched = std::make_unique<StretchedSong>(m_pcm, m_timing->rate(), frame);
    m_player.play(makeMix(*m_timing, bool(m_pcm), lastBar, songPcm(m_stretched)), frame,
                  endFrame(*m_timing, lastBar));
    prepareNextPass();
}

qint64 ChartPlayback::endFrame(const ChartTiming &timing, int lastBar) const
{
    // A loop ends at its end row, whatever the song's length.
    if (m_loopEndRow >= 0)
        return timing.frameAt(m_loopEndRow);
    const qint64 barsEnd = timing.frameAt(ChartTiming::rowIndex(lastBar + 1, 0));
    // A song longer than the steps ends playing where it ends, not at the end
    // of its last bar; steps beyond the song play to their bar's end.
    if (!m_pcm || !m_pcm->isComplete())
        return barsEnd;
    const int fromBar = int(m_playingRow / RowCount) + 1;
    const int stepsBar = std::max({LastStepBar(m_document.chart()), fromBar, m_throughBar});
    const qint64 stepsEnd = timing.frameAt(ChartTiming::rowIndex(std::min(stepsBar, LastBar) + 1, 0));
    // Song frames scaled to the playing rate: 441000 frames at rate 0.5 end at frame 882000.
    const qint64 songEnd = qint64(std::ceil(double(m_pcm->frames()) / timing.rate()));
    // Never past the last bar's end; otherwise whichever of the steps or the song runs longer.
    return std::min(barsEnd, std::max(stepsEnd, songEnd));
}

std::shared_ptr<const Pcm> ChartPlayback::songPcm(const std::unique_ptr<StretchedSong> &stretched) const
{
    return stretched ? stretched->pcm() : m_pcm;
}

void ChartPlayback::prepareNextPass()
{
    // The loop's next pass is made ready while this one plays (the song
    // stretched from the loop's start ahead of time), so that the device
    // goes on into it without a gap.
    if (!isLooping() || !m_player.hasSound())
        return;
    const qint64 start = m_timing->frameAt(m_playingRow);
    m_nextStretched.reset();
    if (m_pcm && m_timing->rate() != 1.0)
        m_nextStretched = std::make_unique<StretchedSong>(m_pcm, m_timing->rate(), start);
    m_player.setLoopMix(makeMix(*m_timing, bool(m_pcm), lastPlayingBar(m_playingRow, m_loopEndRow),
                                songPcm(m_nextStretched)),
                        start);
}

void ChartPlayback::playerLooped()
{
    // The pass prepared ahead has begun; its stretch becomes the current one.
    if (m_nextStretched)
        m_stretched = std::move(m_nextStretched);
    prepareNextPass();
}

void ChartPlayback::playerSwitched()
{
    // Also emitted with no rate switch pending; then there is nothing to promote.
    if (!m_switchTiming)
        return;
    m_timing = *m_switchTiming;
    m_switchTiming.reset();
    m_stretched = std::move(m_switchStretched);
    m_nextStretched = std::move(m_switchNextStretched);
}

void ChartPlayback::followRate()
{
    if (!m_player.isPlaying() || !m_timing)
        return;
    // Compared with a pending switch's rate, so repeated calls do not queue the same switch again.
    const ChartTiming &now = m_switchTiming ? *m_switchTiming : *m_timing;
    if (now.rate() == rate())
        return;
    if (!m_player.hasSound()) {
        const double row = m_timing->rowAt(double(m_player.position()));
        m_timing = m_timing->atRate(rate());
        // Restarting stops the old play; the flag keeps that stop from ending playing or
        // restarting the loop, and keeps followSongEnd() out.
        const QScopedValueRollback switching(m_switchingRate, true);
        playFromFrame(std::llround(m_timing->framePosition(row)));
        return;
    }
    // With sound, the device goes on: the song at the new rate is made ready
    // from a moment a little ahead (stretching takes a moment), and the
    // player goes over to it there, or as soon after as it is ready.
    const ChartTiming from = *m_timing;
    const ChartTiming to = m_timing->atRate(rate());
    // 0.3 s, 13230 frames, added only when a stretch must be made.
    constexpr qint64 Lead = SampleRate * 3 / 10;
    qint64 at = m_player.nextFrame() + (m_pcm && to.rate() != 1.0 ? Lead : 0);
    // Past the loop's end: that far into its next pass.
    if (isLooping()) {
        const qint64 start = from.frameAt(m_playingRow), end = from.frameAt(m_loopEndRow);
        if (at >= end && end > start)
            at = start + (at - end) % (end - start);
    }
    // Carries an old-timing frame to the new timing through its row, so the switch lands on the
    // same place in the chart.
    const auto map = [from, to](qint64 frame) {
        return qint64(std::llround(to.framePosition(from.rowAt(double(frame)))));
    };
    const int lastBar = lastPlayingBar(m_playingRow, m_loopEndRow);
    m_switchStretched.reset();
    m_switchNextStretched.reset();
    if (m_pcm && to.rate() != 1.0)
        m_switchStretched = std::make_unique<StretchedSong>(m_pcm, to.rate(), map(at));
    Player::Switch next;
    next.mix = makeMix(to, bool(m_pcm), lastBar, songPcm(m_switchStretched));
    next.atFrame = at;
    next.map = map;
    next.endFrame = endFrame(to, lastBar);
    if (isLooping()) {
        next.loopStart = to.frameAt(m_playingRow);
        if (m_pcm && to.rate() != 1.0)
            m_switchNextStretched = std::make_unique<StretchedSong>(m_pcm, to.rate(), next.loopStart);
        next.loopMix = makeMix(to, bool(m_pcm), lastBar, songPcm(m_switchNextStretched));
    }
    // Held until the player reports the switch; playerSwitched() then makes it current.
    m_switchTiming = to;
    m_player.switchMix(std::move(next));
}

int ChartPlayback::lastPlayingBar(qint64 fromRow, qint64 endRow) const
{
    // A loop plays to the bar holding its last row (endRow − 1), counted from 1.
    if (endRow >= 0)
        return int((endRow - 1) / RowCount) + 1;
    const int fromBar = int(fromRow / RowCount) + 1;
    // A song still being decoded may go on to the last bar; once decoded,
    // followSongEnd() ends playing with it.
    const int songBar = isDecoding() ? LastBar : songLastBar();
    return std::min(std::max({LastStepBar(m_document.chart()), fromBar, songBar, m_throughBar}),
                    LastBar);
}

int ChartPlayback::songLastBar() const
{
    const std::optional<ChartTiming> timing = songTiming();
    // No song, an empty one or a bad tempo adds no bars.
    if (!m_pcm || m_pcm->frames() <= 0 || !timing)
        return 0;
    const double lastRow = std::floor(timing->rowAt(double(m_pcm->frames() - 1)));
    // The bar of the song's last frame, counted from 1 and kept within 1..LastBar.
    return int(std::clamp(lastRow / RowCount + 1.0, 1.0, double(LastBar)));
}

void ChartPlayback::followSongEnd()
{
    // Only playing to the end is cut to the song; loops and a rate restart are left alone.
    if (!m_player.isPlaying() || m_loopEndRow >= 0 || !m_timing || m_switchingRate)
        return;
    const int lastBar = lastPlayingBar(m_playingRow, m_loopEndRow);
    m_player.replaceMix(makeMix(*m_timing, bool(m_pcm), lastBar, songPcm(m_stretched)),
                        endFrame(*m_timing, lastBar));
}

std::shared_ptr<const Mixer> ChartPlayback::makeMix(const ChartTiming &timing, bool withSong,
                                                    int lastBar,
                                                    std::shared_ptr<const Pcm> song) const
{
    QList<Click> clicks = ScheduleClicks(m_document.chart(), timing, m_preferences.assistTick,
                                         !withSong, lastBar);
    // Without a song the song is dropped even when one is passed. Volumes become fractions: 80
    // percent gives 0.8.
    return std::make_shared<Mixer>(withSong ? std::move(song) : nullptr, std::move(clicks),
                                   MixVolumes{m_preferences.songVolumePercent / 100.0,
                                              m_preferences.tickVolumePercent / 100.0});
}

std::shared_ptr<const Pcm> ChartPlayback::decodedSong() const
{
    // Only a complete decode with no failure; a partial one kept after an error gives nothing.
    if (!m_pcm || !m_pcm->isComplete() || !m_songProblem.isEmpty())
        return nullptr;
    return m_pcm;
}

Result<void> ChartPlayback::moveOffset(qint32 deltaMs)
{
    ChartSong song = m_song.song();
    if (song.musicFile.isEmpty())
        return Failed{tr("曲が設定されていません。")};
    // Kept within an hour either way: 3599990 plus 20 gives 3600000.
    song.offsetMs = qint32(std::clamp<qint64>(qint64(song.offsetMs) + deltaMs, -3600000, 3600000));
    // Kept as any song of the chart is, without stopping what plays.
    if (const Result<void> kept = m_song.setSong(m_document.fileName(), song); !kept)
        return kept;
    // Playing with the song: it goes on from the frame it is at, and the
    // chart moves under it.
    if (m_player.isPlaying() && m_timing && m_pcm) {
        // Same tempo and rate, new offset; the song's frames stay where they are.
        m_timing = ChartTiming(m_timing->tempo(), song.offsetMs, m_timing->rate());
        const int lastBar = lastPlayingBar(m_playingRow, m_loopEndRow);
        m_player.replaceMix(makeMix(*m_timing, true, lastBar, songPcm(m_stretched)),
                            endFrame(*m_timing, lastBar));
        prepareNextPass();
        // Reports the new chart position under the same frame.
        playerMoved(m_player.position());
    }
    Q_EMIT statusChanged(tr("オフセット %1 ms").arg(song.offsetMs),
                         tr("曲の中で1小節目が始まる時刻です。再生中に Alt+←/→ で 1 ms、"
                            "Alt+PageUp/PageDown（または Shift+Alt+←/→）で 10 ms ずつ動かせます。"));
    Q_EMIT offsetChanged(song.offsetMs);
    return {};
}

std::optional<qint64> ChartPlayback::recordedRowAt(quint64 eventTimestampMs, int step) const
{
    if (!m_player.isPlaying() || !m_timing)
        return std::nullopt;
    return RecordedRow(*m_timing, m_player.frameAtEvent(eventTimestampMs),
                       m_preferences.inputLatencyMs, step);
}

std::optional<double> ChartPlayback::songMsAtEvent(quint64 eventTimestampMs) const
{
    if (!m_player.isPlaying() || !m_timing)
        return std::nullopt;
    // Playing frames back to song time: frame 88200 at rate 0.5 is 88200 × 0.5 × 1000 / 44100 =
    // 1000 ms.
    return m_player.frameAtEvent(eventTimestampMs) * m_timing->rate() * 1000.0 / SampleRate;
}

std::optional<double> ChartPlayback::songMsNow() const
{
    if (!m_player.isPlaying() || !m_timing)
        return std::nullopt;
    return double(m_player.position()) * m_timing->rate() * 1000.0 / SampleRate;
}

void ChartPlayback::stop()
{
    // Cleared before stopping, so playerStopped() does not take the stop for a loop's end and
    // restart it.
    m_loopEndRow = -1;
    m_player.stop();
}

void ChartPlayback::playerMoved(qint64 frame)
{
    // Tells the stretcher where playing has reached.
    if (m_stretched)
        m_stretched->setPlayPosition(frame);
    if (m_timing)
        Q_EMIT playPositionChanged(1.0 + m_timing->rowAt(double(frame)) / RowCount);
}

void ChartPlayback::playerStopped()
{
    if (m_switchingRate)
        return;
    // A loop that reached its end goes round again; stop() ended it first otherwise.
    if (m_loopEndRow >= 0) {
        startPlaying(m_playingRow, m_loopEndRow);
        return;
    }
    // Playing has ended: all stretches and any pending switch are dropped.
    m_stretched.reset();
    m_nextStretched.reset();
    m_switchStretched.reset();
    m_switchNextStretched.reset();
    m_switchTiming.reset();
    showSongProblem();
    Q_EMIT playingChanged(false);
}

std::optional<ChartTiming> ChartPlayback::songTiming() const
{
    // The song's own timing, with its offset and no rate applied.
    const Result<ChartTiming> timing =
        ChartTiming::fromTempoText(m_document.header().tempo, m_song.song().offsetMs);
    if (!timing)
        return std::nullopt;
    return timing.value();
}

} // namespace Voske
