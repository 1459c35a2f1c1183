#include "chart/feet/DraftPanels.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace Voske {

namespace {

constexpr int LeftFoot = 0;
constexpr int RightFoot = 1;

// How far across a panel lies, in panels: Left 0, Back and Front 1, Right 2;
// the second pad of a Double field three further.
int across(int panel) { return (panel % 4 == 0 ? 0 : panel % 4 == 3 ? 2 : 1) + (panel >= 4 ? 3 : 0); }
bool isMiddle(int panel) { return panel % 4 == 1 || panel % 4 == 2; }

// A step farther than this from the other foot is a stretch no draft asks for.
constexpr int Reach = 2;
// Choosing the panel a bar earlier took again, when the whole bar before
// already repeated the one before it, costs this much: patterns change,
// unless the music repeats.
constexpr double RepeatCost = 2.0;
constexpr double JitterWeight = 1.0;
// A wide move (across the pad) against one to a neighbour.
constexpr double MoveCost = 0.35;
// Crossing over is taken now and then when allowed, not at every chance.
constexpr double CrossCost = 0.8;
constexpr double FootswitchCost = 0.8;
// Rows closer than this leave no time to cross over or switch feet.
constexpr double TechniqueSeconds = 0.2;
// Rounds of checking with the model and choosing flagged rows again.
constexpr int RepairRounds = 6;
// How a row is chosen again after the model flagged it.
constexpr char Plain = 1;
constexpr char LeftOut = 2;

// A small generator of our own, so that drafts are the same on every platform.
struct Random
{
    quint32 state;
    double next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return double(state) / 4294967296.0;
    }
};

struct Feet
{
    int panel[2] = {0, 3};
    int next = LeftFoot;
    bool started = false;
};

bool crossed(int leftPanel, int rightPanel) { return across(rightPanel) < across(leftPanel); }

class Chooser
{
public:
    Chooser(const std::vector<DraftRow> &rows, const DraftPanelOptions &options)
        : m_rows(rows), m_options(options), m_panelCount(PanelCountOf(options.layout))
    {
    }

    // Every round starts afresh from the seed, so a row chosen again changes
    // the draft only from that row on.
    std::vector<quint8> choose(const std::vector<char> &avoid)
    {
        std::vector<quint8> panels(m_rows.size(), 0);
        m_random.state = m_options.seed * 2654435761u + 12345u;
        if (m_random.state == 0)
            m_random.state = 1;
        m_lastJump = 0;
        m_feet = Feet{};
        if (m_options.layout == PadLayout::Double) {
            // The middle of the field: 1P Right, 2P Left.
            m_feet.panel[LeftFoot] = 3;
            m_feet.panel[RightFoot] = 4;
        }
        double lastSeconds = -1e9;
        for (size_t i = 0; i < m_rows.size(); ++i) {
            const DraftRow &row = m_rows[i];
            const double gap = row.seconds - lastSeconds;
            if (row.fixedPanels)
                panels[i] = takeFixed(row.fixedPanels);
            else if (avoid[i] == LeftOut)
                continue;
            else if (row.jump && !avoid[i])
                panels[i] = jump();
            else
                panels[i] = step(panels, i, gap, avoid[i] != 0);
            if (panels[i])
                lastSeconds = row.seconds;
        }
        return panels;
    }

private:
    // The panel a bar (sixteen rows) before row i took, or -1.
    int panelABarBefore(const std::vector<quint8> &panels, size_t i) const
    {
        const qint64 index = qint64(m_rows[i].bar) * RowCount + m_rows[i].row;
        for (size_t j = i; j-- > 0;) {
            const qint64 other = qint64(m_rows[j].bar) * RowCount + m_rows[j].row;
            if (other < index - RowCount)
                return -1;
            if (other == index - RowCount)
                return panels[j] && std::popcount(panels[j]) == 1 ? std::countr_zero(panels[j]) : -1;
        }
        return -1;
    }

    // Whether every stepped row of the bar before row i took the panels of
    // the row a bar before it: the pattern has already repeated a whole bar.
    bool barRepeated(const std::vector<quint8> &panels, size_t i) const
    {
        const qint64 index = qint64(m_rows[i].bar) * RowCount + m_rows[i].row;
        int compared = 0;
        for (size_t j = i; j-- > 0;) {
            const qint64 at = qint64(m_rows[j].bar) * RowCount + m_rows[j].row;
            if (at < index - RowCount)
                break;
            bool matched = false;
            for (size_t k = j; k-- > 0;) {
                const qint64 earlier = qint64(m_rows[k].bar) * RowCount + m_rows[k].row;
                if (earlier < at - RowCount)
                    break;
                if (earlier == at - RowCount) {
                    matched = panels[k] == panels[j];
                    break;
                }
            }
            if (!matched)
                return false;
            ++compared;
        }
        return compared > 0;
    }

    quint8 takeFixed(quint8 fixed)
    {
        if (std::popcount(fixed) >= 2) {
            int lowest = -1, highest = -1;
            for (int p = 0; p < m_panelCount; ++p)
                if ((fixed >> p) & 1) {
                    if (lowest < 0 || across(p) < across(lowest))
                        lowest = p;
                    if (highest < 0 || across(p) >= across(highest))
                        highest = p;
                }
            m_feet.panel[LeftFoot] = lowest;
            m_feet.panel[RightFoot] = highest;
            m_feet.next = LeftFoot;
            m_feet.started = true;
            return fixed;
        }
        const int p = std::countr_zero(fixed);
        int foot = m_feet.next;
        const int other = 1 - foot;
        // A panel beyond the other foot is that foot's, unless the chart crosses.
        if (foot == LeftFoot ? across(p) > across(m_feet.panel[other])
                             : across(p) < across(m_feet.panel[other]))
            foot = other;
        if (p == m_feet.panel[1 - m_feet.next] && m_feet.started)
            foot = 1 - m_feet.next; // the foot that stands there takes it again
        m_feet.panel[foot] = p;
        m_feet.next = 1 - foot;
        m_feet.started = true;
        return fixed;
    }

    quint8 jump()
    {
        struct Pair { int left, right; double cost; };
        std::vector<Pair> pairs;
        const quint8 lastJump = m_lastJump;
        for (int a = 0; a < m_panelCount; ++a)
            for (int b = 0; b < m_panelCount; ++b) {
                if (a == b || across(a) > across(b) || across(b) - across(a) > Reach)
                    continue;
                if (across(a) == across(b) && a > b)
                    continue; // Back and Front once
                const quint8 bits = quint8((1u << a) | (1u << b));
                double cost = m_random.next() * JitterWeight;
                cost += MoveCost * (std::abs(across(a) - across(m_feet.panel[LeftFoot]))
                                    + std::abs(across(b) - across(m_feet.panel[RightFoot])));
                if (bits == lastJump)
                    cost += RepeatCost;
                pairs.push_back({a, b, cost});
            }
        const auto best = std::min_element(pairs.begin(), pairs.end(),
                                           [](const Pair &x, const Pair &y) { return x.cost < y.cost; });
        m_feet.panel[LeftFoot] = best->left;
        m_feet.panel[RightFoot] = best->right;
        m_feet.next = m_random.next() < 0.5 ? LeftFoot : RightFoot;
        m_feet.started = true;
        m_lastJump = quint8((1u << best->left) | (1u << best->right));
        return m_lastJump;
    }

    // One foot's step; `plain` keeps to the moves the model can never read
    // otherwise: no crossing, no switch, no panel of the row before.
    quint8 step(const std::vector<quint8> &panels, size_t i, double gap, bool plain)
    {
        const int foot = m_feet.next;
        const int other = 1 - foot;
        const int otherPanel = m_feet.panel[other];
        const int ownPanel = m_feet.panel[foot];
        const bool repeated = barRepeated(panels, i);
        const int before = panelABarBefore(panels, i);
        int best = -1;
        double bestCost = 0;
        for (int p = 0; p < m_panelCount; ++p) {
            double cost = m_random.next() * JitterWeight;
            if (p == otherPanel) {
                if (!m_options.footswitches || plain || gap < TechniqueSeconds || !isMiddle(p))
                    continue;
                cost += FootswitchCost;
            }
            if (std::abs(across(p) - across(otherPanel)) > Reach)
                continue;
            const bool cross = foot == LeftFoot ? crossed(p, otherPanel) : crossed(otherPanel, p);
            if (cross) {
                // One foot crosses in front of the other standing in the middle.
                if (!m_options.crossovers || plain || gap < TechniqueSeconds || !isMiddle(otherPanel)
                    || std::abs(across(p) - across(otherPanel)) > 1)
                    continue;
                cost += CrossCost;
            }
            // Leaving a crossing: the foot behind steps back to its side.
            cost += MoveCost * std::abs(across(p) - across(ownPanel));
            if (repeated && p == before && !m_rows[i].musicRepeats)
                cost += RepeatCost;
            if (best < 0 || cost < bestCost) {
                best = p;
                bestCost = cost;
            }
        }
        if (best < 0)
            return 0;
        m_feet.panel[foot] = best;
        m_feet.next = other;
        m_feet.started = true;
        return quint8(1u << best);
    }

    const std::vector<DraftRow> &m_rows;
    DraftPanelOptions m_options;
    int m_panelCount;
    Random m_random{1};
    Feet m_feet;
    quint8 m_lastJump = 0;
};

// What the model makes of the rows: for each drafted row whether it breaks a rule.
std::vector<char> Broken(const std::vector<DraftRow> &rows, const std::vector<quint8> &panels,
                         const DraftPanelOptions &options)
{
    std::vector<StepRow> timed;
    std::vector<size_t> from;
    for (size_t i = 0; i < rows.size(); ++i)
        if (panels[i]) {
            timed.push_back({rows[i].seconds, panels[i]});
            from.push_back(i);
        }
    const std::vector<RowFeet> feet = PlaceFeet(timed, options.layout);
    std::vector<char> broken(rows.size(), 0);
    for (size_t k = 0; k < feet.size(); ++k) {
        const RowFeet &f = feet[k];
        bool bad = (f.tech & TechDoublestep)
            || ((f.tech & TechJack) && f.sinceLast < FastJackSeconds)
            || (!options.crossovers && (f.tech & TechCrossover))
            || (!options.footswitches && (f.tech & (TechFootswitch | TechSideswitch)))
            || !f.placed;
        if (!bad)
            continue;
        // A kept step is not ours to change: the drafted row before it is.
        size_t back = k;
        while (back > 0 && rows[from[back]].fixedPanels)
            --back;
        if (!rows[from[back]].fixedPanels)
            broken[from[back]] = 1;
    }
    return broken;
}

} // namespace

std::vector<quint8> ChooseDraftPanels(const std::vector<DraftRow> &rows,
                                      const DraftPanelOptions &options)
{
    std::vector<char> avoid(rows.size(), 0);
    Chooser chooser(rows, options);
    std::vector<quint8> panels = chooser.choose(avoid);
    for (int round = 0; round < RepairRounds; ++round) {
        const std::vector<char> broken = Broken(rows, panels, options);
        if (std::none_of(broken.begin(), broken.end(), [](char b) { return b != 0; }))
            return panels;
        // A flagged row keeps to plain moves; flagged again in the last
        // rounds, it is left out.
        bool changed = false;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!broken[i])
                continue;
            const char next = avoid[i] == 0 ? Plain : round >= RepairRounds / 2 ? LeftOut : avoid[i];
            changed = changed || next != avoid[i];
            avoid[i] = next;
        }
        if (!changed)
            break;
        panels = chooser.choose(avoid);
    }
    // Whatever still breaks a rule is left out, row by row, until none does.
    for (;;) {
        const std::vector<char> broken = Broken(rows, panels, options);
        const auto first = std::find(broken.begin(), broken.end(), char(1));
        if (first == broken.end())
            break;
        panels[size_t(first - broken.begin())] = 0;
    }
    return panels;
}

} // namespace Voske
