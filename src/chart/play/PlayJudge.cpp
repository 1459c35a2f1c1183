/*
 * Matches key presses to chart rows and turns the outcome into tiers, a score and error
 * statistics. PlayRows turns chart rows into times. A PlayJudge then takes presses through press
 * and the clock's advance through passTime, and both hand finished rows to judge. judge marks them
 * and moves m_firstOpen past the leading judged rows so later searches skip them. results recounts
 * combo and score from the row states in time order.
 */
#include "chart/play/PlayJudge.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Voske {

Tier TierOfError(double errorMs, const TimingWindows &windows)
{
    const double error = std::abs(errorMs);
    // The windows are best first, so the first that holds the error names the tier: 50 ms against
    // the defaults fails 22.5 and 45, fits 90, giving Great.
    for (int tier = 0; tier < TimingWindowCount; ++tier)
        if (error <= windows[tier])
            return Tier(tier);
    return Tier::Miss;
}

qint64 ComboStepWorth(qint32 i)
{
    // Integer division: i from 1 to 3 is worth 300, i = 4 is worth 600, i = 8 is worth 1500.
    const qint64 quarter = i / 4;
    return 300 * (1 + quarter * quarter);
}

std::vector<PlayRow> PlayRows(const std::vector<ChartRow> &rows, double tempo, double offsetMs,
                              double firstMs)
{
    std::vector<PlayRow> played;
    played.reserve(rows.size());
    for (const ChartRow &row : rows) {
        const double ms = offsetMs + 1000.0 * RowSeconds(row.bar, row.row, tempo);
        // Rows before firstMs and rows with no panel are dropped, so the judge's row indexes count
        // this filtered list.
        if (ms >= firstMs && row.panels)
            played.push_back({ms, row.panels});
    }
    return played;
}

PlayJudge::PlayJudge(std::vector<PlayRow> rows, const TimingWindows &windows, double latencyMs)
    : m_rows(std::move(rows)), m_states(m_rows.size()), m_windows(windows), m_latencyMs(latencyMs)
{
}

PressJudgement PlayJudge::press(int panel, double ms)
{
    const double at = ms - m_latencyMs;
    const double reach = m_windows.back();
    const quint8 bit = quint8(1u << panel);
    // The nearest open step of the panel within the last window; the rows
    // are in time order, so only those from `at - reach` are looked at.
    const auto from = std::lower_bound(m_rows.begin() + qsizetype(m_firstOpen), m_rows.end(), at - reach,
                                       [](const PlayRow &row, double t) { return row.ms < t; });
    int nearest = -1;
    for (auto it = from; it != m_rows.end() && it->ms <= at + reach; ++it) {
        const int index = int(it - m_rows.begin());
        const RowState &state = m_states[index];
        // Skips judged rows, rows without this panel and rows whose panel is already pressed, so a
        // repeat press of one panel goes to another row.
        if (state.judged || !(it->panels & bit) || (state.pressed & bit))
            continue;
        // The strict comparison keeps the earlier row when two are equally near.
        if (nearest < 0 || std::abs(it->ms - at) < std::abs(m_rows[nearest].ms - at))
            nearest = index;
    }
    PressJudgement result;
    if (nearest < 0)
        return result;
    // The search keeps |error| within the last window, edge included, so a press that takes a row
    // is never rated Miss.
    const double error = at - m_rows[nearest].ms;
    result.row = nearest;
    result.errorMs = error;
    result.tier = TierOfError(error, m_windows);
    m_errors.push_back(error);
    RowState &state = m_states[nearest];
    state.pressed |= bit;
    // Tiers run best first, so the larger value is the worse press.
    state.worst = std::max(state.worst, result.tier);
    if (state.pressed == m_rows[nearest].panels) {
        judge(nearest, state.worst, error);
        result.completed = m_judged.back();
    }
    return result;
}

std::vector<RowJudgement> PlayJudge::passTime(double ms)
{
    const double at = ms - m_latencyMs;
    std::vector<RowJudgement> missed;
    // A row stays open while a press could still take it.
    for (std::size_t i = m_firstOpen; i < m_rows.size() && m_rows[i].ms + m_windows.back() < at; ++i) {
        if (!m_states[i].judged) {
            judge(int(i), Tier::Miss, 0);
            missed.push_back(m_judged.back());
        }
    }
    return missed;
}

void PlayJudge::judge(int row, Tier tier, double errorMs)
{
    m_states[row].judged = true;
    m_states[row].worst = tier;
    // The index only passes a run of judged rows, so a row taken early stays behind an earlier
    // open one.
    while (m_firstOpen < m_states.size() && m_states[m_firstOpen].judged)
        ++m_firstOpen;
    m_judged.push_back({row, tier, errorMs});
}

PlayResults PlayJudge::results() const
{
    PlayResults r;
    // In time order, whatever order the rows were judged in: a row can be
    // taken while one before it still waits for its window to close.
    for (const RowState &state : m_states) {
        if (!state.judged)
            continue;
        ++r.counts[int(state.worst)];
        if (KeepsCombo(state.worst)) {
            ++r.combo;
            r.longestCombo = std::max(r.longestCombo, r.combo);
            // The combo is raised first, so a combo's first step is worth ComboStepWorth(1).
            r.score += ComboStepWorth(r.combo);
        } else {
            r.combo = 0;
        }
    }
    r.errorsMs = m_errors;
    if (m_errors.empty())
        return r;
    const double n = double(m_errors.size());
    r.meanErrorMs = std::accumulate(m_errors.begin(), m_errors.end(), 0.0) / n;
    double squares = 0;
    for (double e : m_errors)
        squares += (e - r.meanErrorMs) * (e - r.meanErrorMs);
    // Divides by n, not n - 1: the population deviation.
    r.spreadMs = std::sqrt(squares / n);
    std::vector<double> sorted = m_errors;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t mid = sorted.size() / 2;
    // For an even count the two middle errors are averaged: {-10, 4, 6, 20} gives 5.
    r.medianErrorMs = sorted.size() % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
    return r;
}

} // namespace Voske
