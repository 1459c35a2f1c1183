#pragma once

#include "chart/play/PlayJudge.h"

#include <QMetaObject>
#include <QObject>

#include <array>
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
// Keys: two sets of four for Left, Back, Front and Right, set up by the user
// (D F J K and the arrow keys at first): both step on 1P, and on a Double
// chart the second set is 2P's. A Couple chart is played on 1P.
class Playtester final : public QObject
{
    Q_OBJECT

public:
    explicit Playtester(MenuCommandHost &w);

    void toggle();
    bool isPlaying() const { return m_judge != nullptr; }
    bool isAutoplay() const { return m_autoplay; }
    void setAutoplay(bool on) { m_autoplay = on; }

    // The panel a key steps on by the keys set up for test play, or -1: the
    // first four on 1P, the second four on 1P too, or on 2P for a Double chart.
    int panelOfKey(int key) const;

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
    std::array<int, 8> m_keys{}; // Qt key codes, as the preferences name them
    double m_tempo = 0;
    double m_offsetMs = 0;
    double m_latencyMs = 0;
    double m_lastWindowMs = 0;
    double m_lastMs = 0;           // the song's time at the last play position
    std::size_t m_autoplayed = 0;  // rows autoplay has pressed
    QMetaObject::Connection m_positionConnection;
};

} // namespace Voske
