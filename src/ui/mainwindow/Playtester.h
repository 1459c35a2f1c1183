#pragma once

#include "chart/play/PlayJudge.h"

#include <QMetaObject>
#include <QObject>

#include <memory>

class QKeyEvent;

namespace Voske {

class MenuCommandHost;

// Test play: plays the chart from the chart view's cursor and judges the
// player's keys against its steps, flashing each judgement with the combo at
// the play line; the results window follows when the play ends (at the end
// of the chart or the song, by Esc, or by any key that would edit). It never
// writes a step. With autoplay on, every step is pressed at its own time.
//
// Keys: D F J K and the arrow keys for 1P's Left, Back, Front and Right; on
// a Double chart the arrow keys are 2P's. A Couple chart is played on 1P.
class Playtester final : public QObject
{
    Q_OBJECT

public:
    explicit Playtester(MenuCommandHost &w);

    void toggle();
    bool isPlaying() const { return m_judge != nullptr; }
    bool isAutoplay() const { return m_autoplay; }
    void setAutoplay(bool on) { m_autoplay = on; }

    // The panel a key steps on, or -1; `doubleChart` puts the arrow keys on 2P.
    static int panelOfKey(int key, bool doubleChart);

private:
    void start();
    void keyPressed(const QKeyEvent &event);
    void timePassed(double barPosition);
    void showJudgement(const RowJudgement &judgement);
    void finish();

    MenuCommandHost &m_w;
    std::unique_ptr<PlayJudge> m_judge;
    bool m_autoplay = false;
    bool m_doubleChart = false;
    double m_tempo = 0;
    double m_offsetMs = 0;
    double m_latencyMs = 0;
    double m_lastMs = 0;           // the song's time at the last play position
    std::size_t m_autoplayed = 0;  // rows autoplay has pressed
    QMetaObject::Connection m_positionConnection;
};

} // namespace Voske
