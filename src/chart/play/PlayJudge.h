#pragma once

// Judging a test play: each key press is matched to the nearest step of its
// panel not yet taken, and rated by how far it was from the step's time. A
// row (a jump or a bracket too) is judged once every one of its panels is
// pressed, by its worst press; a row whose last window closes before all of
// its panels are pressed is a miss. Times are milliseconds on the song's
// clock; the judge neither reads a clock nor writes the chart.

#include "chart/feet/ChartFeet.h"

#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

namespace Voske {

// Best first; the first three keep the combo going.
enum class Tier : quint8 { Marvelous, Perfect, Great, Good, Boo, Miss };
constexpr int TierCount = 6;
constexpr int TimingWindowCount = TierCount - 1;

// The widest error, either way, of each tier but the miss (ms), best first.
// An error right on a window's edge is in it.
using TimingWindows = std::array<double, TimingWindowCount>;
constexpr TimingWindows DefaultTimingWindows{22.5, 45, 90, 135, 180};

// The tier of an error (ms) within the windows; Miss beyond the last.
Tier TierOfError(double errorMs, const TimingWindows &windows);

// Whether a row judged so keeps the combo going.
inline bool KeepsCombo(Tier tier) { return tier <= Tier::Great; }

// The worth of the i-th step of a combo (i from 1): 300 x (1 + (i div 4)^2),
// as a full combo's score is counted, so a full combo scores what the
// statistics window says.
qint64 ComboStepWorth(qint32 i);

// A row to be played: when it sounds and its panels (bit p for panel p; a
// Double chart's 2P panels are 4 to 7).
struct PlayRow
{
    double ms = 0;
    quint8 panels = 0;
};

// The rows of a play from the chart's stepped rows, bar 1 row 0 at offsetMs
// and `tempo` beats per minute, from `firstMs` on (earlier rows are not
// played).
std::vector<PlayRow> PlayRows(const std::vector<ChartRow> &rows, double tempo, double offsetMs,
                              double firstMs = -1e300);

// What became of a row: its tier, and the error of the press that completed
// it (0 for a miss).
struct RowJudgement
{
    int row = 0;
    Tier tier = Tier::Miss;
    double errorMs = 0;
};

// What a press did: the row it took (-1 when no step of its panel was within
// the last window), its tier and its error (negative is early); and the row
// it completed, when it was that row's last panel.
struct PressJudgement
{
    int row = -1;
    Tier tier = Tier::Miss;
    double errorMs = 0;
    std::optional<RowJudgement> completed;
    bool taken() const { return row >= 0; }
};

struct PlayResults
{
    std::array<int, TierCount> counts{}; // rows, by tier
    int combo = 0;                        // the combo now, rows counted in time order
    int longestCombo = 0;
    qint64 score = 0;
    std::vector<double> errorsMs; // of every press that took a step, in order
    double meanErrorMs = 0;
    double medianErrorMs = 0;
    double spreadMs = 0; // the standard deviation of the errors
};

class PlayJudge
{
public:
    // Rows in time order. The input latency is how late the key events are
    // stamped after the player presses: it is taken off every press.
    explicit PlayJudge(std::vector<PlayRow> rows, const TimingWindows &windows = DefaultTimingWindows,
                       double latencyMs = 0);

    // A key on a panel, stamped at `ms`.
    PressJudgement press(int panel, double ms);

    // The clock has reached `ms` (stamped as a press would be): the rows
    // whose last window has closed without all their panels are misses.
    // Returns the rows judged by this, in time order.
    std::vector<RowJudgement> passTime(double ms);

    // Every row judged so far, in the order they were judged.
    const std::vector<RowJudgement> &judged() const { return m_judged; }

    bool isFinished() const { return m_judged.size() == m_rows.size(); }
    const std::vector<PlayRow> &rows() const { return m_rows; }

    PlayResults results() const;

private:
    struct RowState
    {
        quint8 pressed = 0;
        Tier worst = Tier::Marvelous; // of its presses; its tier once judged
        bool judged = false;
    };

    void judge(int row, Tier tier, double errorMs);

    std::vector<PlayRow> m_rows;
    std::vector<RowState> m_states;
    TimingWindows m_windows;
    double m_latencyMs;
    std::size_t m_firstOpen = 0; // rows before this are judged
    std::vector<RowJudgement> m_judged;
    std::vector<double> m_errors;
};

} // namespace Voske
