// Any bytes as a StepMania .sm or .ssc file: reading must never crash or
// hang; a refusal names its line; every chart of a style the editor holds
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
    const SmReadResult read = ReadSm(input);
    if (!read.song) {
        check(read.error.contains(QStringLiteral("行目: ")), "a refusal without its line");
        return 0;
    }
    for (qsizetype i = 0; i < read.song->charts.size(); ++i) {
        const SmImportResult imported = ImportSmChart(*read.song, int(i));
        const int playerKind = SmStylePlayerKind(read.song->charts[i].style);
        check(imported.import.has_value() == (playerKind >= 0), "a style refused or taken wrongly");
        if (!imported.import)
            continue;
        Chart chart = imported.import->chart;
        const int sides = playerKind == 0 ? 1 : 2;
        check(std::is_sorted(chart.lines.begin(), chart.lines.end(), BarLineLessThan),
              "bar lines out of order");
        for (const QString &line : chart.lines)
            check(isBarLine(line, sides), "a bar line that Input would not make");
        for (const SmLoss &loss : imported.import->losses)
            check(!SmLossText(loss).isEmpty(), "a report entry without a text");

        // Exported and imported again, the steps are the same.
        chart.header.Tempo = QStringLiteral("120");
        const SmExportResult exported = ExportSm(chart);
        check(exported.error.isEmpty(), "an export refused");
        const SmReadResult again = ReadSm(exported.text);
        check(again.song && again.song->charts.size() == 1, "an export that does not read");
        const SmImportResult back = ImportSmChart(*again.song, 0);
        check(back.import && back.import->chart.lines == chart.lines,
              "steps changed by an export and import");
    }
    return 0;
}
