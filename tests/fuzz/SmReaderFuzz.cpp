// Any bytes as a StepMania .sm or .ssc file: reading must never crash or
// hang; a refusal names its line, and so does a chart that cannot be read; every chart of a style the editor holds
// becomes well-formed bar lines, which survive an export and a new import.

#include "FuzzCheck.h"
#include "chart/model/BarLine.h"
#include "chart/model/ChartDocument.h"
#include "formats/sm/SmExport.h"
#include "formats/sm/SmFile.h"
#include "formats/sm/SmImport.h"
#include "chart/model/StepCodes.h"

#include <algorithm>
#include <cstdint>

using namespace Voske;
using namespace Voske::Fuzz;

namespace {

bool isBarLine(const QString &line, int sides)
{
    const int side = line.startsWith(u'#') ? 0 : line.startsWith(u'$') ? 1 : -1;
    const int bar = BarNumberOf(line);
    const QString codes = line.mid(5);
    return side >= 0 && side < sides && bar >= 1 && bar <= 999 && line.size() > 5
           && line[4] == u':' && codes == CompressStepCodes(ExpandStoredBar({line}, bar, side))
           && codes != QLatin1String("0000");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const Result<SmSong> read = ReadSm(input);
    if (!read.isOk()) {
        check(read.reason().contains(QStringLiteral("行目: ")), "a refusal without its line");
        return 0;
    }
    for (qsizetype i = 0; i < read->charts.size(); ++i) {
        const SmChart &smChart = read->charts[i];
        const Result<SmImport> imported = ImportSmChart(read.value(), int(i));
        const int playerKind = SmStylePlayerKind(smChart.style);
        check(imported.isOk() == IsImportableSmChart(smChart),
              "a style refused or taken wrongly");
        check(smChart.error.isEmpty() || smChart.error.contains(QStringLiteral("行目: ")),
              "a chart that cannot be read, without its line");
        for (const SmMeasure &measure : smChart.measures)
            for (const SmRow &row : measure.rows)
                check(row.index >= 0 && row.index < measure.rowCount
                          && row.notes.size() <= SmMaxColumns,
                      "a row outside its measure or wider than kept");
        if (!imported.isOk())
            continue;
        Chart chart = imported->chart;
        const int sides = playerKind == 0 ? 1 : 2;
        check(std::is_sorted(chart.lines.begin(), chart.lines.end(), BarLineLessThan),
              "bar lines out of order");
        for (const BarLine &line : chart.lines)
            check(isBarLine(line.text(), sides), "a bar line that Input would not make");
        // One short line per kind, however damaged the file.
        const QList<SmReportLine> report = SmReportSummary(imported->losses);
        for (qsizetype k = 0; k < report.size(); ++k) {
            check(!report[k].text.isEmpty() && report[k].text.size() < 400,
                  "a report line empty or too long");
            check(k == 0 || report[k - 1].kind < report[k].kind, "a kind said twice");
        }

        // Exported and imported again, the steps are the same.
        chart.header.tempo = QStringLiteral("120");
        const Result<SmExport> exported = ExportSm(chart);
        check(exported.isOk(), "an export refused");
        const Result<SmSong> again = ReadSm(exported->text);
        check(again.isOk() && again->charts.size() == 1, "an export that does not read");
        const Result<SmImport> back = ImportSmChart(again.value(), 0);
        check(back.isOk() && back->chart.lines == chart.lines,
              "steps changed by an export and import");
    }
    return 0;
}
