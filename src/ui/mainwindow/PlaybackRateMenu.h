#pragma once

#include <QObject>

#include <map>

class QAction;
class QMenu;

namespace Voske {

class ChartPlayback;
class Prompt;

// "再生速度" of the View menu: the song played at 100, 90, 75 or 50 percent of
// its speed, its pitch kept, the ticks and the play line following. The
// choice is the user's, kept in the settings file at once, and takes effect
// at once, also while playing.
class PlaybackRateMenu final : public QObject
{
    Q_OBJECT

public:
    PlaybackRateMenu(QMenu *viewMenu, ChartPlayback &playback, Prompt &prompt,
                     QObject *parent = nullptr);

    QMenu *menu() const { return m_menu; }
    QAction *item(int percent) const { return m_items.at(percent); }

private:
    void choose(int percent);
    void showChosen();

    QMenu *m_menu;
    ChartPlayback &m_playback;
    Prompt &m_prompt;
    std::map<int, QAction *> m_items;
};

} // namespace Voske
