/*
 * Tests the operations that rewrite a whole chart's bar lines at once: sliding every bar by an
 * amount, copying a range of bars onto a target, dropping empty bars, and copying 1P onto 2P. Each
 * operation takes the lines and a progress object and returns lines read back with texts(); the
 * tests check those lines and what the progress recorder saw. The last test rebuilds slide and
 * copy from ChartDocument edits made one line at a time and compares both ways on random charts.
 * Compress is compared with a plain filter of the lines that IsEmptyBarLine rejects.
 */
#include "chart/model/BarLine.h"
#include "chart/model/ChartDocument.h"
#include "chart/ops/CompressBars.h"
#include "chart/ops/ConvertToCouple.h"
#include "chart/ops/CopyBars.h"
#include "chart/ops/SlideBars.h"
#include "chart/model/StepCodes.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

#include <random>

using namespace Voske;
using namespace Voske::Testing;

namespace {

// Takes the list by value so the caller's list stays as it was; SortBarLines sorts the copy in
// place.
QStringList sortedLines(QStringList lines)
{
    SortBarLines(lines);
    return lines;
}

} // namespace

TEST(SlideBarsTest, RenumbersEveryBarAndDropsThoseOutsideTheChart)
{
    struct Case { const char *amount; QStringList lines; QStringList expected; };
    // Both "1.5" and "2.5" give 2: halves go to the even number. "abc" gives 0 and the spaces in "
    // - 3" are passed over.
    const Case cases[] = {
        {"2", {"#001:1248", "#005/0000", "$001:8421"}, {"#003:1248", "#007/0000", "$003:8421"}},
        {"-1", {"#001:1248", "#002:4444"}, {"#001:4444"}},
        {"5", {"#994:1000", "#997:2000"}, {"#999:1000"}},
        {"0", {"#001:1248", "$002:1000"}, {"#001:1248", "$002:1000"}},
        {"abc", {"#001:1248"}, {"#001:1248"}},
        {"1.5", {"#001:1000"}, {"#003:1000"}},
        {"2.5", {"#001:1000"}, {"#003:1000"}},
        {" - 3", {"#010:1000"}, {"#007:1000"}},
        // Amounts beyond the 16-bit range saturate instead of failing.
        {"1e9", {"#001:1000", "$999:1000"}, {}},
        {"-40000", {"#999:1000"}, {}},
        // Numbers read from odd lines: "-99" and "1e3" land inside the chart.
        {"100", {"#-99:1000"}, {"#001:1000"}},
        {"-1", {"#1e3:1234", "#500:1000"}, {"#499:1000", "#999:1234"}},
        // Any separator other than "/" becomes ":".
        {"1", {"#001x1248", "#002/1"}, {"#002:1248", "#003/1"}},
    };
    for (const Case &c : cases) {
        // Only empty text yields no amount, so every case here must read as a number.
        const std::optional<qint16> amount = SlideAmountFromText(c.amount);
        ASSERT_TRUE(amount.has_value()) << c.amount;
        RecordingProgress progress;
        const QStringList lines = SlideBars(c.lines, *amount, progress).texts();
        EXPECT_EQ(lines, c.expected) << c.amount;
        // One progress step per input line, counting the lines that fall outside bars 1 to 999 and
        // are dropped.
        EXPECT_EQ(progress.steps, c.lines.size()) << c.amount;
        EXPECT_FALSE(progress.running);
    }
}

TEST(SlideBarsTest, EmptyAnswerCancelsAndAmountsSaturate)
{
    // A null string is a cancelled answer, but a blank one reads as 0. Values past the 16-bit
    // range clamp to its ends, and "&H" marks a hex number.
    EXPECT_FALSE(SlideAmountFromText(QString()).has_value());
    EXPECT_EQ(SlideAmountFromText(" "), std::optional<qint16>(0));
    EXPECT_EQ(SlideAmountFromText("99999"), std::optional<qint16>(32767));
    EXPECT_EQ(SlideAmountFromText("-99999"), std::optional<qint16>(-32768));
    EXPECT_EQ(SlideAmountFromText("&HFF"), std::optional<qint16>(255));
}

// Chosen-side lines in the target range are removed, then each source line is pasted with its bar
// moved by target minus start. For example, copying bars 1–3 to 5 empties bar 6, because source
// bar 2 has no line. Sources are read before anything is removed, so an overlap forwards does not
// copy bars already pasted. Copies that land past bar 999 are left out.
TEST(CopyBarsTest, TargetRangeBecomesACopyOfTheSourceRange)
{
    struct Case { const char *name; CopyBarsFields f; QStringList lines; QStringList expected; };
    // CopyBarsFields is {SourceStart, SourceEnd, Target, Copy1PSide, Copy2PSide}.
    const auto only1P = [](int s, int e, int t) { return CopyBarsFields{s, e, t, true, false}; };
    const auto both = [](int s, int e, int t) { return CopyBarsFields{s, e, t, true, true}; };
    const Case cases[] = {
        {"1P only leaves 2P alone", only1P(1, 2, 10),
         {"#001:1111", "#002:2222", "#010:4444", "$010:8888"},
         {"#001:1111", "#002:2222", "#010:1111", "#011:2222", "$010:8888"}},
        {"missing source bar empties its target", only1P(1, 3, 5),
         {"#001:1000", "#003:3000", "#006:4444"},
         {"#001:1000", "#003:3000", "#005:1000", "#007:3000"}},
        {"overlap forwards", only1P(1, 4, 3),
         {"#001:1000", "#002:2000", "#003:4000", "#004:8000"},
         {"#001:1000", "#002:2000", "#003:1000", "#004:2000", "#005:4000", "#006:8000"}},
        {"overlap backwards", both(3, 6, 1),
         {"#003:1000", "#004:2000", "#005:4000", "#006:8000", "$006:1111"},
         {"#001:1000", "#002:2000", "#003:4000", "#004:8000", "#005:4000", "#006:8000",
          "$004:1111", "$006:1111"}},
        {"beyond 999 is not copied", only1P(990, 999, 995),
         {"#990:1000", "#994:2000", "#995:4000", "#999:8000"},
         {"#990:1000", "#994:2000", "#995:1000", "#999:2000"}},
        {"the only line is removed and pasted again", only1P(5, 5, 5), {"#005:1000"}, {"#005:1000"}},
        {"separators travel with the line", only1P(1, 1, 3),
         {"#001/1248", "#003:4444"}, {"#001/1248", "#003/1248"}},
        {"2P only", CopyBarsFields{1, 1, 2, false, true},
         {"#001:1000", "$001:2000"}, {"#001:1000", "$001:2000", "$002:2000"}},
        {"a later source line of the same bar wins", only1P(1, 1, 5),
         {"#001:1000", "#001:2000"}, {"#001:1000", "#001:2000", "#005:2000"}},
    };
    for (const Case &c : cases) {
        RecordingProgress progress;
        const QStringList lines = CopyBars(c.lines, c.f, progress).texts();
        EXPECT_EQ(lines, c.expected) << c.name;
        // All three phases are reported whatever the case, even when nothing changes.
        EXPECT_EQ(progress.statuses, QStringList({"Phase 1", "Phase 2", "Phase 3"})) << c.name;
    }
}

// Start, end and target must lie in 1 to 999 with start no later than end, and at least one side
// must be chosen. The target end is not checked: {1, 999, 999} passes, and the copy then drops
// what would go past bar 999.
TEST(CopyBarsTest, CopyNeedsAValidRangeAndASide)
{
    struct Case { qint32 start, end, target; bool p1, p2; bool ok; };
    const Case cases[] = {
        {1, 1, 1, true, false, true},     {1, 999, 999, false, true, true},
        {0, 5, 1, true, true, false},     {5, 4, 1, true, true, false},
        {1, 1000, 1, true, true, false},  {1, 5, 0, true, true, false},
        {1, 5, 1000, true, true, false},  {1, 5, 1, false, false, false},
        {-2147483647 - 1, 2147483647, 1, true, true, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CanCopyBars(c.start, c.end, c.target, c.p1, c.p2), c.ok)
            << c.start << " " << c.end << " " << c.target;
}

// A line with only '0' codes, no codes, or no separator at all is empty. A line with any other
// character, a space included, is kept.
TEST(CompressBarsTest, RemovesEveryEmptyBarAndNothingElse)
{
    struct Case { QStringList lines; QStringList expected; };
    const Case cases[] = {
        {{"#001:1248", "#002:0000", "#003:0000000000000000", "#004:1000", "$002:00000000"},
         {"#001:1248", "#004:1000"}},
        {{"#001:1248", "$001:0001"}, {"#001:1248", "$001:0001"}},
        {{"#001:0000", "#002:", "#003"}, {}},
        {{"#001/000a", "#002:0 00"}, {"#001/000a", "#002:0 00"}},
    };
    for (const Case &c : cases) {
        RecordingProgress progress;
        const QStringList lines = CompressBars(c.lines, progress).texts();
        EXPECT_EQ(lines, c.expected);
        EXPECT_EQ(progress.statuses, QStringList({"Phase 1", "Phase 2"}));
        // The last progress value is one more than the number of input lines.
        EXPECT_EQ(progress.lastValue, c.lines.size() + 1);
    }
}

// The first 1P line of each bar is copied with '$' in place of '#', replacing every 2P line of
// that bar. 2P lines of bars that have no 1P line stay. A short header such as "$10" is matched by
// its bar number and comes back written as "$010".
TEST(ConvertToCoupleTest, CopiesEach1PBarOnceOnto2P)
{
    struct Case { const char *name; QStringList lines; QStringList expected; };
    const Case cases[] = {
        {"single chart", {"#001:1248", "#003/4000"},
         {"#001:1248", "#003/4000", "$001:1248", "$003/4000"}},
        {"2P lines of copied bars are replaced, others stay",
         {"#001:1000", "#002:2000", "$001:8888", "$001:4444", "$005:1111"},
         {"#001:1000", "#002:2000", "$001:1000", "$002:2000", "$005:1111"}},
        {"the first 1P line of a bar is the one copied",
         {"#001:1000", "#001:2000"}, {"#001:1000", "#001:2000", "$001:1000"}},
        {"a 2P line is matched by bar number", {"#010:1000", "$10:4"}, {"#010:1000", "$010:1000"}},
        {"already converted", {"#001:1000", "$001:1000"}, {"#001:1000", "$001:1000"}},
    };
    for (const Case &c : cases) {
        RecordingProgress progress;
        const QStringList lines = ConvertSingleToCouple(c.lines, progress).texts();
        EXPECT_EQ(lines, c.expected) << c.name;
        EXPECT_EQ(progress.statuses, QStringList({"複写中(1P->2P)"}));
        EXPECT_EQ(progress.steps, c.lines.size());
    }
}

// The operations work on whole lists at once; the chart's list box did the
// same job one insertion or removal at a time. On random charts, odd lines
// from files included, both must give the same lines in the same order.
namespace {

// Lines go through ChartDocument::addLine, so the chart comes back in the order the document
// keeps. Bars 1 to 14 make overlapping copy ranges and slides off either end likely. The count may
// be 0, giving an empty chart.
QStringList randomChart(std::mt19937 &rng)
{
    const char *oddLines[] = {"#01a:1", "#1:1000", "$-5:22", "#010", "#00", "#5e1:8",
                              "$003/00x0", "#002:1248"};
    std::uniform_int_distribution<int> count(0, 30), bar(1, 14), kind(0, 9), codes(0, 3);
    const char *codeTexts[] = {"0000", "1000", "00000100", "0000000000000001"};
    ChartDocument doc;
    const int n = count(rng);
    for (int i = 0; i < n; ++i) {
        const int k = kind(rng);
        // One draw in ten takes a line from the odd list, which may have a short or non-numeric
        // bar, no separator, or a stray code.
        if (k == 0) {
            doc.addLine(oddLines[bar(rng) % 8]);
            continue;
        }
        // Odd kinds make 2P lines, and kind 9 also uses the "/" separator. One of the four code
        // texts has no step, so some bars are empty for CompressBars.
        doc.addLine(MakeBarLineHeader(qint16(bar(rng)), k % 2, k == 9) + codeTexts[codes(rng)]);
    }
    return doc.lines().texts();
}

// Renumbers each line by hand and keeps it only inside 1 to 999. The header is rebuilt from the
// side sign and a "/" test, so any other separator becomes ":", and everything after the fifth
// character is kept as it was.
QStringList listBoxSlide(const QStringList &lines, qint16 amount)
{
    ChartDocument doc;
    for (const QString &line : lines) {
        const qint32 bar = BarNumberOf(line) + amount;
        if (bar >= 1 && bar <= 999)
            doc.addLine(MakeBarLineHeader(qint16(bar), line[0] == u'$' ? 1 : 0, line.mid(4, 1) == "/")
                        + line.mid(5));
    }
    return doc.lines().texts();
}

// Works in three passes over a document. It buffers the renumbered source lines from the unchanged
// list, removes the chosen-side lines in the target range, then pastes each buffered line.
QStringList listBoxCopy(const QStringList &lines, const CopyBarsFields &f)
{
    auto chosen = [&](const QString &l) {
        return (f.Copy1PSide && l.startsWith(u'#')) || (f.Copy2PSide && l.startsWith(u'$'));
    };
    ChartDocument doc;
    doc.setLines(lines);
    QStringList buffer;
    for (const QString &l : lines) {
        const int bar = BarNumberOf(l);
        const int to = bar + f.Target - f.SourceStart;
        // Sources whose new bar falls outside 1 to 999 are never buffered, so they are not pasted.
        if (bar >= f.SourceStart && bar <= f.SourceEnd && chosen(l) && to >= 1 && to <= 999)
            buffer << l.left(1) + QString::number(to).rightJustified(3, u'0') + l.mid(4);
    }
    const int targetEnd = f.Target + f.SourceEnd - f.SourceStart;
    // The index moves on only when nothing is removed, because a removal shifts the next line into
    // place i.
    for (int i = 0; i < doc.lineCount();) {
        const int bar = doc.line(i).bar();
        if (bar >= f.Target && bar <= targetEnd && chosen(doc.line(i).text()))
            doc.removeLine(i);
        else
            ++i;
    }
    for (const QString &b : buffer) {
        int found = -1;
        // The first four characters are the side sign and the three-digit bar. A buffered line
        // therefore replaces the first line of the same side and bar, which is how a later source
        // line of that bar wins over an earlier one.
        for (int i = 0; i < doc.lineCount() && found < 0; ++i)
            if (doc.line(i).text().left(4) == b.left(4))
                found = i;
        if (found >= 0)
            doc.replaceLine(found, b);
        else
            doc.addLine(b);
    }
    return doc.lines().texts();
}

} // namespace

TEST(ListOperationsTest, AgreeWithOneLineAtATimeOnRandomCharts)
{
    // A fixed seed makes a failing chart repeat on every run; the failure message prints the
    // chart.
    std::mt19937 rng(20240611);
    // Amounts of up to six bars either way push some bars of 1 to 14 below bar 1. Flag 0 copies 1P
    // only, 1 copies 2P only, and 2 copies both sides.
    std::uniform_int_distribution<int> amount(-6, 6), bar(1, 14), flag(0, 2);
    NullProgress progress;
    for (int round = 0; round < 400; ++round) {
        const QStringList chart = randomChart(rng);
        const qint16 a = qint16(amount(rng));
        EXPECT_EQ(SlideBars(chart, a, progress), listBoxSlide(chart, a)) << chart.join(' ').toStdString();

        // Start is kept no later than end, as CanCopyBars requires; the target may be any bar from
        // 1 to 14, so ranges may overlap.
        int s = bar(rng), e = bar(rng);
        if (e < s)
            std::swap(s, e);
        const int sides = flag(rng);
        const CopyBarsFields f{s, e, bar(rng), sides != 1, sides != 0};
        EXPECT_EQ(CopyBars(chart, f, progress), listBoxCopy(chart, f))
            << chart.join(' ').toStdString() << " copy " << s << "-" << e << " to " << f.Target;

        // The expected result of CompressBars is the non-empty lines in sorted order.
        QStringList kept;
        for (const QString &l : chart)
            if (!IsEmptyBarLine(l))
                kept << l;
        EXPECT_EQ(CompressBars(chart, progress), sortedLines(kept));
    }
}
