#include "chart/feet/FootPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <numbers>

namespace Voske {

namespace {

// What each hardship costs. The figures, the thresholds below and the order in
// which the costs add up are the community model's own, so that on an exact
// tie the same feet win.
constexpr double CostStartCrossed = 10000;
constexpr double CostBracketJack = 60;
constexpr double CostCrossedBracket = 200;
constexpr double CostDoublestep = 850;
constexpr double CostSlowBracket = 300;
constexpr double CostTwistedFoot = 100000;
constexpr double CostFacing = 3;
constexpr double CostSpin = 3000;
constexpr double CostSlowFootswitch = 325;
constexpr double CostSideswitch = 130;
constexpr double CostJack = 40;
constexpr double CostDistance = 6;

// The first row is taken as if a tenth of a second after standing still.
constexpr double FirstRowSeconds = 0.1;
// A bracket slower than this costs more the slower it is, up to the cap.
constexpr double SlowBracketSeconds = 0.15;
constexpr double SlowBracketCap = 0.5;
// A footswitch between these costs more the slower it is; slower ones are
// free again (the foot has time to leave).
constexpr double SlowFootswitchSeconds = 0.2;
constexpr double SlowFootswitchIgnoredSeconds = 0.4;
// A move right after a jump, faster than this, is taken as even faster.
constexpr double AfterJumpSeconds = 0.25;

constexpr int NoPanel = -1;
// What stands on a panel before the first row: nothing that could match a
// foot, and not "no foot" either.
constexpr quint8 UnknownFoot = 0xFF;

constexpr int LH = int(Foot::LeftHeel);
constexpr int LT = int(Foot::LeftToe);
constexpr int RH = int(Foot::RightHeel);
constexpr int RT = int(Foot::RightToe);

constexpr quint8 bit(int foot) { return quint8(1u << foot); }

constexpr int otherPart(int foot)
{
    switch (foot) {
    case LH: return LT;
    case LT: return LH;
    case RH: return RT;
    case RT: return RH;
    default: return 0;
    }
}

struct Point
{
    double x = 0;
    double y = 0;
};

double distanceSquared(Point a, Point b) { return (a.y - b.y) * (a.y - b.y) + (a.x - b.x) * (a.x - b.x); }

// The panels as points seen from above: x to the right, y to the front.
struct Layout
{
    int panels = 4;
    std::array<Point, MaxPadPanels> at{};
    quint8 sidePanels = 0; // Left and Right of each pad

    explicit Layout(PadLayout pad)
    {
        if (pad == PadLayout::Double) {
            panels = 8;
            at = {Point{-2.5, 0}, Point{-1.5, -1}, Point{-1.5, 1}, Point{-0.5, 0},
                  Point{0.5, 0},  Point{1.5, -1},  Point{1.5, 1},  Point{2.5, 0}};
            sidePanels = 0b10011001;
        } else {
            at = {Point{-1, 0}, Point{0, -1}, Point{0, 1}, Point{1, 0}};
            sidePanels = 0b1001;
        }
        for (int heel = NoPanel; heel < panels; ++heel)
            for (int toe = NoPanel; toe < panels; ++toe)
                m_average[size_t(heel + 1)][size_t(toe + 1)] = computeAverage(heel, toe);
    }

    bool canBracket(int a, int b) const { return distanceSquared(at[size_t(a)], at[size_t(b)]) <= 2; }
    bool isSide(int panel) const { return (sidePanels >> panel) & 1; }

    // Where a foot is: between heel and toe, on one of them when the other
    // is nowhere, in the middle of the pad before it has stepped.
    Point average(int heel, int toe) const { return m_average[size_t(heel + 1)][size_t(toe + 1)]; }

private:
    Point computeAverage(int heel, int toe) const
    {
        if (heel == NoPanel && toe == NoPanel)
            return {};
        if (heel == NoPanel)
            return at[size_t(toe)];
        if (toe == NoPanel)
            return at[size_t(heel)];
        return {(at[size_t(heel)].x + at[size_t(toe)].x) / 2,
                (at[size_t(heel)].y + at[size_t(toe)].y) / 2};
    }

    std::array<std::array<Point, MaxPadPanels + 1>, MaxPadPanels + 1> m_average{};
};

// One way to take a row: the foot on each stepped panel.
struct Action
{
    std::array<quint8, MaxPadPanels> feet{};
    quint8 moved = 0; // bit(foot) for each foot that steps
    // Where the stepping feet land (NoPanel for the others), and the feet
    // packed as the first part of a state's key.
    std::array<qint8, 5> where{NoPanel, NoPanel, NoPanel, NoPanel, NoPanel};
    quint64 feetKey = 0;
    int id = 0; // among every action of the placement
};

// What follows from where the feet stand alone: worked out once for every
// stance a pad allows, rather than once per way of reaching it.
struct Stance
{
    bool crossed = false;
    Point left, right;
    double angle = 0;   // the way the body faces
    double facing = 0;  // the cost of facing backwards
    double twisted = 0; // the cost of a toe behind its heel
};

// The feet after a row: what stepped, where each foot (heel and toe) now is,
// and who stands on each panel.
struct State
{
    std::array<quint8, MaxPadPanels> action{};
    std::array<quint8, MaxPadPanels> standing{};
    std::array<qint8, 5> where{NoPanel, NoPanel, NoPanel, NoPanel, NoPanel};
    quint8 moved = 0;
    const Stance *stance = nullptr;
};

// A state is known by its action and where the feet are, which say
// everything else: the key of the state an action leads to from another.
quint64 keyAfter(const State &before, const Action &action)
{
    quint64 k = action.feetKey;
    for (const int heel : {LH, RH}) {
        const auto &where = (action.moved & bit(heel)) ? action.where : before.where;
        k = (k << 4) | quint64(where[size_t(heel)] + 1);
        k = (k << 4) | quint64(where[size_t(otherPart(heel))] + 1);
    }
    return k;
}

double facingAngle(Point left, Point right);
double facingCost(Point left, Point right);
double twistedFootCost(const Layout &layout, const std::array<qint8, 5> &where, bool crossed);

// Every stance of a pad, by where each foot part is.
class StanceTable
{
public:
    explicit StanceTable(const Layout &layout)
    {
        m_stances.resize(size_t(9 * 9 * 9 * 9));
        std::array<qint8, 5> where{};
        for (int lh = NoPanel; lh < layout.panels; ++lh)
            for (int lt = NoPanel; lt < layout.panels; ++lt)
                for (int rh = NoPanel; rh < layout.panels; ++rh)
                    for (int rt = NoPanel; rt < layout.panels; ++rt) {
                        where = {NoPanel, qint8(lh), qint8(lt), qint8(rh), qint8(rt)};
                        Stance &s = m_stances[index(where)];
                        s.left = layout.average(lh, lt);
                        s.right = layout.average(rh, rt);
                        s.crossed = s.right.x < s.left.x;
                        s.angle = facingAngle(s.left, s.right);
                        s.facing = facingCost(s.left, s.right);
                        s.twisted = twistedFootCost(layout, where, s.crossed);
                    }
    }

    const Stance *of(const std::array<qint8, 5> &where) const { return &m_stances[index(where)]; }

private:
    static size_t index(const std::array<qint8, 5> &where)
    {
        return size_t(where[LH] + 1) + 9 * size_t(where[LT] + 1) + 81 * size_t(where[RH] + 1)
            + 729 * size_t(where[RT] + 1);
    }

    std::vector<Stance> m_stances;
};

State startState(const StanceTable &stances)
{
    State s;
    s.standing.fill(UnknownFoot);
    s.stance = stances.of(s.where);
    return s;
}

State stateAfterAction(const State &before, const Action &action, int panels)
{
    State s;
    s.action = action.feet;
    s.moved = action.moved;
    for (int p = 0; p < panels; ++p) {
        const quint8 foot = action.feet[size_t(p)];
        if (foot != 0) {
            s.where[foot] = qint8(p);
            s.standing[size_t(p)] = foot;
        }
    }
    // A foot that did not step stays where it was, on panels no stepping
    // foot took.
    for (const int heel : {LH, RH}) {
        if (s.where[size_t(heel)] != NoPanel)
            continue;
        const int toe = otherPart(heel);
        s.where[size_t(heel)] = before.where[size_t(heel)];
        s.where[size_t(toe)] = before.where[size_t(toe)];
        for (const int part : {heel, toe}) {
            const int panel = s.where[size_t(part)];
            if (panel != NoPanel && s.standing[size_t(panel)] == 0)
                s.standing[size_t(panel)] = quint8(part);
        }
    }
    return s;
}

bool feetOverlap(int oldHeel, int oldToe, int newHeel, int newToe)
{
    if (oldHeel != NoPanel && (oldHeel == newHeel || oldHeel == newToe))
        return true;
    return oldToe != NoPanel && (oldToe == newHeel || oldToe == newToe);
}

// How one state follows another, as both the costs and the counts read it.
struct Move
{
    bool jumped = false;
    bool previousJumped = false;
    bool leftBracket = false;
    bool rightBracket = false;
    bool leftJack = false;
    bool rightJack = false;
    bool leftDoublestep = false;
    bool rightDoublestep = false;
    Point previousLeft, previousRight, left, right;

    Move(const State &before, const State &after)
    {
        const bool previousLeftMoved = before.moved & (bit(LH) | bit(LT));
        const bool previousRightMoved = before.moved & (bit(RH) | bit(RT));
        const bool leftMoved = after.moved & (bit(LH) | bit(LT));
        const bool rightMoved = after.moved & (bit(RH) | bit(RT));
        leftBracket = (after.moved & bit(LH)) && (after.moved & bit(LT));
        rightBracket = (after.moved & bit(RH)) && (after.moved & bit(RT));
        previousJumped = (before.moved & bit(LH)) && (before.moved & bit(RH));
        jumped = (after.moved & bit(LH)) && (after.moved & bit(RH));
        leftJack = !jumped
            && feetOverlap(before.where[LH], before.where[LT], after.where[LH], after.where[LT])
            && previousLeftMoved && leftMoved;
        rightJack = !jumped
            && feetOverlap(before.where[RH], before.where[RT], after.where[RH], after.where[RT])
            && previousRightMoved && rightMoved;
        leftDoublestep = previousLeftMoved && leftMoved && !jumped && !leftJack && !previousJumped;
        rightDoublestep =
            previousRightMoved && rightMoved && !jumped && !rightJack && !previousJumped;
        previousLeft = before.stance->left;
        previousRight = before.stance->right;
        left = after.stance->left;
        right = after.stance->right;
    }

    bool crossed() const { return right.x < left.x; }
};

// The direction the body faces, from the left foot to the right.
double facingAngle(Point left, Point right)
{
    const double x1 = right.x - left.x;
    const double y1 = right.y - left.y;
    const double x2 = 1;
    const double y2 = 0;
    return std::atan2(x1 * y2 - y1 * x2, x1 * x2 + y1 * y2);
}

double spinCost(const State &before, const State &after)
{
    double previous = before.stance->angle;
    double now = after.stance->angle;
    constexpr double pi = std::numbers::pi;
    if (std::abs(now) < pi / 2 || std::abs(previous) < pi / 2)
        return 0;
    if (now < 0)
        now += pi * 2;
    if (previous < 0)
        previous += pi * 2;
    if (now == previous)
        return 0;
    // Turning through facing straight back.
    if ((previous <= pi && now >= pi) || (previous >= pi && now <= pi))
        return CostSpin;
    return 0;
}

double facingCost(Point left, Point right)
{
    double dx = right.x - left.x;
    const double dy = right.y - left.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    if (distance == 0)
        return 0;
    dx /= distance;
    // Facing backwards costs more the further back, so that a crossover
    // stays cheaper than a doublestep.
    const double penalty = std::pow(-std::min(dx, 0.0), 7.2) * 200;
    return penalty > 0 ? penalty * CostFacing : 0;
}

double twistedFootCost(const Layout &layout, const std::array<qint8, 5> &where, bool crossed)
{
    const auto backwards = [&](int heel, int toe) {
        const int h = where[size_t(heel)];
        const int t = where[size_t(toe)];
        return h != NoPanel && t != NoPanel && layout.at[size_t(t)].y < layout.at[size_t(h)].y;
    };
    if (!crossed && (backwards(RH, RT) || backwards(LH, LT)))
        return CostTwistedFoot;
    return 0;
}

// A foot landing where the other foot stood.
bool landsOnOtherFoot(quint8 standing, quint8 foot)
{
    return standing != 0 && standing != foot && standing != otherPart(foot);
}

double slowFootswitchCost(const Layout &layout, const Move &m, const State &before,
                          const State &after, double seconds)
{
    if (seconds < SlowFootswitchSeconds || seconds >= SlowFootswitchIgnoredSeconds || m.jumped)
        return 0;
    double cost = 0;
    for (int p = 0; p < layout.panels; ++p) {
        const quint8 foot = after.action[size_t(p)];
        if (foot != 0 && landsOnOtherFoot(before.standing[size_t(p)], foot))
            cost += ((seconds - SlowFootswitchSeconds) / seconds) * CostSlowFootswitch;
    }
    return cost;
}

double sideswitchCost(const Layout &layout, const Move &m, const State &before,
                      const State &after)
{
    if (m.jumped)
        return 0;
    double cost = 0;
    for (int p = 0; p < layout.panels; ++p) {
        const quint8 foot = after.action[size_t(p)];
        if (layout.isSide(p) && foot != 0 && landsOnOtherFoot(before.standing[size_t(p)], foot))
            cost += CostSideswitch;
    }
    return cost;
}

double distanceCost(const Move &m, const State &before, const State &after, double seconds)
{
    double cost = 0;
    for (const int heel : {LH, RH}) {
        if (!(after.moved & bit(heel)))
            continue;
        const bool isLeft = heel == LH;
        const bool bracketing = isLeft ? m.leftBracket : m.rightBracket;
        if (bracketing) {
            // A bracket that keeps part of the foot where it was hardly moves it.
            const int toe = otherPart(heel);
            const int oldHeel = before.where[size_t(heel)];
            const int oldToe = before.where[size_t(toe)];
            const int newHeel = after.where[size_t(heel)];
            int newToe = after.where[size_t(toe)];
            if (newToe == NoPanel)
                newToe = newHeel;
            if (oldHeel != NoPanel && (oldHeel == newHeel || oldHeel == newToe))
                continue;
            if (oldToe != NoPanel && (oldToe == newHeel || oldToe == newToe))
                continue;
        }
        if (m.previousJumped && !m.jumped && seconds < AfterJumpSeconds)
            seconds = std::pow(seconds, 1.5);
        const Point from = isLeft ? m.previousLeft : m.previousRight;
        const Point to = isLeft ? m.left : m.right;
        cost += (std::sqrt(distanceSquared(from, to)) * CostDistance) / seconds;
    }
    return cost;
}

double moveCost(const Layout &layout, const State &before, const State &after, bool firstRow,
                double seconds)
{
    const Move m(before, after);
    double total = 0;
    if (firstRow && m.crossed())
        total += CostStartCrossed;
    if (!m.jumped && ((m.leftJack && m.leftBracket) || (m.rightJack && m.rightBracket)))
        total += CostBracketJack;
    double crossedBrackets = 0;
    if (m.leftBracket && m.crossed())
        crossedBrackets += CostCrossedBracket;
    if (m.rightBracket && m.crossed())
        crossedBrackets += CostCrossedBracket;
    total += crossedBrackets;
    if (m.leftDoublestep || m.rightDoublestep)
        total += CostDoublestep / std::clamp(seconds * 4, 0.3, 1.0);
    if (seconds > SlowBracketSeconds && (m.leftBracket || m.rightBracket) && !m.jumped)
        total += std::min(SlowBracketCap, seconds - SlowBracketSeconds) * CostSlowBracket;
    total += after.stance->twisted;
    total += after.stance->facing;
    total += spinCost(before, after);
    total += slowFootswitchCost(layout, m, before, after, seconds);
    total += sideswitchCost(layout, m, before, after);
    if (seconds < FastJackSeconds && (m.leftJack || m.rightJack) && !m.previousJumped)
        total += (1 / seconds - 1 / FastJackSeconds) * CostJack;
    total += distanceCost(m, before, after, seconds);
    return total;
}

quint8 techOf(const Layout &layout, const State &before, const State &after)
{
    const Move m(before, after);
    quint8 tech = 0;
    if (!m.jumped) {
        if (m.leftDoublestep || m.rightDoublestep)
            tech |= TechDoublestep;
        for (int p = 0; p < layout.panels; ++p) {
            const quint8 foot = after.action[size_t(p)];
            if (foot != 0 && landsOnOtherFoot(before.standing[size_t(p)], foot)) {
                tech |= layout.isSide(p) ? TechSideswitch : TechFootswitch;
                break;
            }
        }
    }
    if (m.leftBracket || m.rightBracket)
        tech |= TechBracket;
    if ((m.leftJack || m.rightJack) && !m.previousJumped && !(tech & TechBracket))
        tech |= TechJack;
    if (m.crossed())
        tech |= TechCrossover;
    return tech;
}

// Every way two feet can take a set of panels, in panel order and for each
// panel in foot order (left heel, left toe, right heel, right toe): the order
// that decides exact ties.
class ActionTable
{
public:
    explicit ActionTable(const Layout &layout) : m_layout(layout) {}

    const std::vector<Action> &forPanels(quint8 panels)
    {
        if (!m_done[panels]) {
            Action current;
            build(panels, 0, current, m_actions[panels]);
            for (Action &action : m_actions[panels])
                action.id = m_count++;
            m_done[panels] = true;
        }
        return m_actions[panels];
    }

private:
    void build(quint8 panels, int panel, Action &current, std::vector<Action> &out) const
    {
        if (panel == m_layout.panels) {
            if (isValid(current)) {
                Action done = current;
                for (int p = 0; p < m_layout.panels; ++p) {
                    const quint8 foot = done.feet[size_t(p)];
                    done.feetKey = (done.feetKey << 3) | foot;
                    if (foot != 0)
                        done.where[foot] = qint8(p);
                }
                for (int p = m_layout.panels; p < MaxPadPanels; ++p)
                    done.feetKey <<= 3;
                out.push_back(done);
            }
            return;
        }
        if (!((panels >> panel) & 1)) {
            build(panels, panel + 1, current, out);
            return;
        }
        for (int foot = LH; foot <= RT; ++foot) {
            if (current.moved & bit(foot))
                continue;
            current.feet[size_t(panel)] = quint8(foot);
            current.moved |= bit(foot);
            build(panels, panel + 1, current, out);
            current.moved &= quint8(~bit(foot));
            current.feet[size_t(panel)] = 0;
        }
    }

    // A toe steps only with its heel, on a panel next to it.
    bool isValid(const Action &a) const
    {
        std::array<int, 5> where{NoPanel, NoPanel, NoPanel, NoPanel, NoPanel};
        for (int p = 0; p < m_layout.panels; ++p)
            if (a.feet[size_t(p)] != 0)
                where[a.feet[size_t(p)]] = p;
        for (const int heel : {LH, RH}) {
            const int toe = otherPart(heel);
            if (where[size_t(toe)] == NoPanel)
                continue;
            if (where[size_t(heel)] == NoPanel
                || !m_layout.canBracket(where[size_t(heel)], where[size_t(toe)]))
                return false;
        }
        return true;
    }

    const Layout &m_layout;
    std::array<std::vector<Action>, 256> m_actions;
    std::array<bool, 256> m_done{};
    int m_count = 0;
};

// Open addressing from 64-bit keys to values; the keys here are small and
// dense, so a multiplicative hash spreads them well.
template <typename Value>
class KeyTable
{
public:
    KeyTable() : m_slots(1024) {}

    // The value of a key, made by `make` on the first call.
    template <typename Make>
    const Value &get(quint64 key, Make make)
    {
        if (m_used * 2 >= m_slots.size())
            grow();
        size_t i = slotOf(key);
        if (!m_slots[i].used) {
            m_slots[i] = {key, make(), true};
            ++m_used;
        }
        return m_slots[i].value;
    }

private:
    struct Slot
    {
        quint64 key = 0;
        Value value{};
        bool used = false;
    };

    size_t slotOf(quint64 key) const
    {
        const size_t mask = m_slots.size() - 1;
        size_t i = size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
        while (m_slots[i].used && m_slots[i].key != key)
            i = (i + 1) & mask;
        return i;
    }

    void grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        for (const Slot &slot : old)
            if (slot.used)
                m_slots[slotOf(slot.key)] = slot;
    }

    std::vector<Slot> m_slots;
    size_t m_used = 0;
};

// Every state met so far, each once, and what an action costs from one at a
// given time since the row before. A chart repeats the same few moves, so
// each is worked out once.
class Graph
{
public:
    explicit Graph(const Layout &layout) : m_layout(layout), m_stances(layout)
    {
        m_states.push_back(startState(m_stances));
    }

    static constexpr int Start = 0;

    const State &state(int id) const { return m_states[size_t(id)]; }

    struct Edge
    {
        int to = 0;
        double cost = 0;
    };

    // The state an action leads to and its cost; the first row's moves
    // (from the start) are the only ones that cost more for being first.
    Edge edge(int from, const Action &action, int gap, double seconds)
    {
        // States, actions and gaps are far fewer than 2^24, 2^20 and 2^20.
        const quint64 key = (quint64(from) << 40) | (quint64(action.id) << 20) | quint64(gap);
        return m_edges.get(key, [&] {
            const int to = stateAfter(from, action);
            return Edge{to, moveCost(m_layout, m_states[size_t(from)], m_states[size_t(to)],
                                     from == Start, seconds)};
        });
    }

    // A small number for each distinct time between rows.
    int gapOf(double seconds)
    {
        quint64 bits;
        static_assert(sizeof bits == sizeof seconds);
        std::memcpy(&bits, &seconds, sizeof bits);
        return m_gaps.get(bits, [&] { return int(m_gapCount++); });
    }

    size_t stateCount() const { return m_states.size(); }

private:
    int stateAfter(int from, const Action &action)
    {
        const quint64 key = keyAfter(m_states[size_t(from)], action);
        return m_ids.get(key, [&] {
            State to = Voske::stateAfterAction(m_states[size_t(from)], action, m_layout.panels);
            to.stance = m_stances.of(to.where);
            m_states.push_back(to);
            return int(m_states.size() - 1);
        });
    }

    const Layout &m_layout;
    StanceTable m_stances;
    std::vector<State> m_states;
    KeyTable<int> m_ids;
    KeyTable<Edge> m_edges;
    KeyTable<int> m_gaps;
    size_t m_gapCount = 0;
};

// How the nodes of a row follow from those of the row before: the states of
// the row in order, and every way to them in the order they are tried. Rows
// of the same panels at the same time after the same states move alike, so a
// chart's rows mostly find theirs made.
quint64 hashOf(const std::vector<int> &states)
{
    quint64 hash = 0xcbf29ce484222325ull;
    for (const int state : states)
        hash = (hash ^ quint64(state)) * 0x100000001b3ull;
    return hash;
}

struct RowMoves
{
    struct Way
    {
        int parent = 0; // among the states of the row before
        int node = 0;   // among `states`
        double cost = 0;
    };
    std::vector<int> states;
    std::vector<Way> ways;
    int frontier = 0; // `states` as a number, for the row after
};

} // namespace

std::vector<RowFeet> PlaceFeet(const std::vector<StepRow> &rows, PadLayout pad)
{
    const Layout layout(pad);
    ActionTable actions(layout);
    Graph graph(layout);
    std::vector<RowFeet> result(rows.size());

    std::deque<RowMoves> moves; // never moved: the list of states is pointed to
    KeyTable<int> movesOf;
    const std::vector<int> startStates{Graph::Start};
    // Each list of states a row can end in, numbered by first appearance;
    // found by a hash of the list, then compared.
    std::vector<const std::vector<int> *> frontierStates{&startStates};
    std::unordered_multimap<quint64, int> frontierOfHash{{hashOf(startStates), 0}};
    const auto frontierOf = [&](const std::vector<int> &states) {
        const quint64 hash = hashOf(states);
        const auto [begin, end] = frontierOfHash.equal_range(hash);
        for (auto it = begin; it != end; ++it)
            if (*frontierStates[size_t(it->second)] == states)
                return it->second;
        const int id = int(frontierStates.size());
        frontierStates.push_back(&states);
        frontierOfHash.emplace(hash, id);
        return id;
    };
    // The node of each state in the row whose moves are being made, valid
    // where the stamp matches.
    std::vector<int> nodeOfState;
    std::vector<quint32> stamp;
    quint32 stamps = 0;

    // The rows placed so far: their moves and, for each node, the node of
    // the row before on its cheapest way, to walk the path back.
    std::vector<size_t> placedRow;
    std::vector<int> placedMoves;
    std::vector<size_t> placedBegin;
    std::vector<int> placedParents;
    placedRow.reserve(rows.size());
    placedMoves.reserve(rows.size());
    placedBegin.reserve(rows.size());
    std::vector<double> costs{0};
    std::vector<double> nextCosts;
    std::vector<int> parents;
    int previous = -1; // the moves of the row before; -1 the start
    double lastSeconds = 0;

    for (size_t r = 0; r < rows.size(); ++r) {
        const quint8 panels = quint8(rows[r].panels & ((1u << layout.panels) - 1));
        const std::vector<Action> &options = actions.forPanels(panels);
        if (options.empty())
            continue;
        const bool first = placedRow.empty();
        // Times between rows are taken to the nanosecond, so that equal gaps
        // anywhere in the chart cost the same (row times summed from the
        // start differ in their last bits); rows closer than that are a
        // nanosecond apart, as nothing divides by a zero time.
        const double seconds = first
            ? FirstRowSeconds
            : std::max(std::round((rows[r].seconds - lastSeconds) * 1e9), 1.0) / 1e9;
        const int gap = graph.gapOf(seconds);
        result[r].sinceLast = first ? 0 : seconds;
        lastSeconds = rows[r].seconds;

        const int frontier = previous < 0 ? 0 : moves[size_t(previous)].frontier;
        const quint64 key = (quint64(frontier) << 32) | (quint64(panels) << 24) | quint64(gap);
        const int made = movesOf.get(key, [&] {
            RowMoves row;
            const std::vector<int> &from =
                previous < 0 ? startStates : moves[size_t(previous)].states;
            ++stamps;
            row.ways.reserve(from.size() * options.size());
            row.states.reserve(from.size() * options.size());
            for (size_t p = 0; p < from.size(); ++p) {
                for (const Action &action : options) {
                    const Graph::Edge edge = graph.edge(from[p], action, gap, seconds);
                    if (size_t(edge.to) >= nodeOfState.size()) {
                        nodeOfState.resize(graph.stateCount() * 2, -1);
                        stamp.resize(graph.stateCount() * 2, 0);
                    }
                    if (stamp[size_t(edge.to)] != stamps) {
                        stamp[size_t(edge.to)] = stamps;
                        nodeOfState[size_t(edge.to)] = int(row.states.size());
                        row.states.push_back(edge.to);
                    }
                    row.ways.push_back({int(p), nodeOfState[size_t(edge.to)], edge.cost});
                }
            }
            moves.push_back(std::move(row));
            moves.back().frontier = frontierOf(moves.back().states);
            return int(moves.size() - 1);
        });
        const RowMoves &row = moves[size_t(made)];
        nextCosts.assign(row.states.size(), 0);
        parents.assign(row.states.size(), -1);
        for (const RowMoves::Way &way : row.ways) {
            const double cost = costs[size_t(way.parent)] + way.cost;
            int &parent = parents[size_t(way.node)];
            // The first of equal ways is kept.
            if (parent == -1 || cost < nextCosts[size_t(way.node)]) {
                nextCosts[size_t(way.node)] = cost;
                parent = way.parent;
            }
        }
        placedRow.push_back(r);
        placedMoves.push_back(made);
        placedBegin.push_back(placedParents.size());
        placedParents.insert(placedParents.end(), parents.begin(), parents.end());
        costs.swap(nextCosts);
        previous = made;
    }
    if (placedRow.empty())
        return result;

    // The cheapest last node, the first of equals; then back along the parents.
    int node = 0;
    for (size_t i = 1; i < costs.size(); ++i)
        if (costs[i] < costs[size_t(node)])
            node = int(i);
    std::vector<int> path(placedRow.size());
    for (size_t k = placedRow.size(); k-- > 0;) {
        path[k] = moves[size_t(placedMoves[k])].states[size_t(node)];
        node = placedParents[placedBegin[k] + size_t(node)];
    }
    for (size_t k = 0; k < path.size(); ++k) {
        const State &state = graph.state(path[k]);
        RowFeet &row = result[placedRow[k]];
        row.placed = true;
        for (int p = 0; p < layout.panels; ++p)
            row.feet[size_t(p)] = Foot(state.action[size_t(p)]);
        if (k > 0)
            row.tech = techOf(layout, graph.state(path[k - 1]), state);
    }
    return result;
}

TechCounts CountTech(const std::vector<RowFeet> &rows)
{
    TechCounts counts;
    for (const RowFeet &row : rows) {
        counts.crossovers += (row.tech & TechCrossover) ? 1 : 0;
        counts.footswitches += (row.tech & TechFootswitch) ? 1 : 0;
        counts.sideswitches += (row.tech & TechSideswitch) ? 1 : 0;
        counts.jacks += (row.tech & TechJack) ? 1 : 0;
        counts.brackets += (row.tech & TechBracket) ? 1 : 0;
        counts.doublesteps += (row.tech & TechDoublestep) ? 1 : 0;
    }
    return counts;
}

char FootLetter(Foot foot)
{
    switch (foot) {
    case Foot::LeftHeel: return 'L';
    case Foot::LeftToe: return 'l';
    case Foot::RightHeel: return 'R';
    case Foot::RightToe: return 'r';
    case Foot::None: break;
    }
    return '.';
}

} // namespace Voske
