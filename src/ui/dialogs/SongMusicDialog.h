#pragma once

#include "settings/SongSettings.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;

namespace Voske {

class Prompt;

// The song of the chart and the loudness of playback: the audio file, the
// time in it at which bar 1 begins, and the volumes of song and ticks.
class SongMusicDialog final : public QDialog
{
    Q_OBJECT

public:
    struct Values
    {
        ChartSong song;
        PlaybackPreferences preferences;
    };

    SongMusicDialog(const Values &values, Prompt &prompt, QWidget *parent = nullptr);

    // Shows the dialog modally; the values on OK, nothing on Cancel. Browsing
    // starts in the song's folder, without a song in startFolder (the chart's).
    static std::optional<Values> ask(const Values &values, Prompt &prompt, QWidget *parent,
                                     const QString &startFolder = QString());

    Values values() const;

private:
    QLabel *m_musicFileLabel;
    QLineEdit *m_musicFileEdit;
    QPushButton *m_browseButton;
    QLabel *m_offsetLabel;
    QSpinBox *m_offsetEdit;
    QLabel *m_offsetNoteLabel;
    QLabel *m_songVolumeLabel;
    QSlider *sldSongVolume;
    QLabel *m_tickVolumeLabel;
    QSlider *sldTickVolume;
    QLabel *m_inputLatencyLabel;
    QSpinBox *m_inputLatencyEdit;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;

    void browse();
    void accept() override;

    Prompt &m_prompt;
    PlaybackPreferences m_preferences;
    QString m_startFolder;
};

} // namespace Voske
