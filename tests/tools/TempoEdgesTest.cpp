// Tempos no song has, through every command that times a chart by its tempo.

#include "audio/ChartTiming.h"
#include "audio/Mixer.h"
#include "audio/WavFile.h"
#include "chart/model/ChartDocument.h"
#include "support/Files.h"
#include "support/SynthSong.h"
#include "support/ToolRun.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace Voske;
using namespace Voske::Testing;

TEST(TempoEdgesTest, EachCommandRefusesATempoNoSongHasAndNamesIt)
{
    QTemporaryDir dir;
    const auto path = [&](const QString &name) { return dir.filePath(name); };
    const auto song = MakeSong({100, 0, 12, {{Drum::Kick, {0, 4, 8, 12}}, {Drum::Snare, {4, 12}}}});
    const double songMs = 1000.0 * double(song->frames()) / SampleRate;
    ASSERT_TRUE(WriteWavFile(path("song.wav"), Mixer(song, {}, {}), 0, song->frames()));
    const QRegularExpression line(QStringLiteral("^(\\d+\\.\\d{3})\\t(-?\\d+\\.\\d)\\t[01]\\.\\d{2}\\n$"));

    struct Case
    {
        const char *tempo;
        bool refused;
    };
    const Case cases[] = {{"0", true},      {"0.001", true}, {"1e-300", true},
                          {"1", false},     {"1999", false}, {"2001", true},
                          {"1e308", true},  {"inf", true},   {"nan", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tempo);
        // Steps far apart: at a slow tempo the chart spans days.
        Chart chart;
        chart.header.tempo = c.tempo;
        chart.lines = {"#001:1000", "#998:1000", "#999:1000"};
        const QString in = path("in.juv");
        SaveChartAsEditor(in, chart);
        const QString named = QStringLiteral("テンポ「%1」").arg(c.tempo);

        // The reader keeps the tempo as written, to be corrected in the editor.
        const ToolRun converted = RunJuvtool({"convert", in, "-"});
        EXPECT_EQ(converted.exitCode, 0);
        EXPECT_TRUE(converted.outBytes.contains(QByteArray("\r\n#Tempo ") + c.tempo + "\r\n"));

        const ToolRun fit = RunJuvtool({"sync", path("song.wav"), "--chart", in});
        QFile::remove(path("out.wav"));
        const ToolRun rendered = RunJuvtool({"render", in, path("out.wav"), "--no-ticks"});
        const ToolRun exported = RunJuvtool({"export-sm", in, path("out.sm")});
        if (c.refused) {
            for (const ToolRun *run : {&fit, &rendered, &exported}) {
                EXPECT_EQ(run->exitCode, 1) << run->err.toStdString();
                EXPECT_EQ(run->out, QString());
                EXPECT_TRUE(run->err.startsWith("juvtool: " + in + ": ") && run->err.contains(named))
                    << run->err.toStdString();
            }
            EXPECT_FALSE(QFile::exists(path("out.wav")));
            continue;
        }
        // A fit inside the song's length, said to leave the chart outside it.
        EXPECT_EQ(fit.exitCode, 0) << fit.err.toStdString();
        const QRegularExpressionMatch found = line.match(fit.out);
        ASSERT_TRUE(found.hasMatch()) << fit.out.toStdString();
        EXPECT_EQ(found.captured(1).toDouble(), QString(c.tempo).toDouble());
        EXPECT_LE(std::abs(found.captured(2).toDouble()), songMs);
        EXPECT_TRUE(fit.err.startsWith("juvtool: warning: " + in + ": ")) << fit.err.toStdString();
        EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();
        // A track of days is refused before it is written; one of minutes
        // lasts as long as the chart.
        const qint64 frames =
            ChartTiming(QString(c.tempo).toDouble(), 0).frameAt(ChartTiming::rowIndex(1000, 0));
        if (frames > MaxWavFrames()) {
            EXPECT_EQ(rendered.exitCode, 1);
            EXPECT_EQ(rendered.err, "juvtool: " + path("out.wav") + ": " + WavTooLong(path("out.wav")) + "\n");
            EXPECT_FALSE(QFile::exists(path("out.wav")));
        } else {
            EXPECT_EQ(rendered.exitCode, 0) << rendered.err.toStdString();
            // To the end of bar 999, and the last tick's sound after it.
            const qint64 size = QFileInfo(path("out.wav")).size();
            EXPECT_GE(size, 44 + 4 * frames);
            EXPECT_LT(size, 44 + 4 * (frames + SampleRate));
        }
    }
}
