#include "chart/model/Tempo.h"

#include <QCoreApplication>

namespace Voske {

namespace {
// This file's texts, translated into the interface's language.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Voske::Tempo)
};
} // namespace

bool IsTempoInRange(double tempo)
{
    // Written as "inside", so that a NaN is outside.
    return tempo >= MinTempo && tempo <= MaxTempo;
}

QString TempoRangeText()
{
    return Texts::tr("%1 から %2").arg(MinTempo).arg(MaxTempo);
}

Result<double> CheckedTempo(double tempo)
{
    if (!IsTempoInRange(tempo))
        return Failed{Texts::tr("テンポ %1 は %2 BPM の範囲にないため使えません。")
                          .arg(QString::number(tempo, 'g', 6), TempoRangeText())};
    return tempo;
}

} // namespace Voske
