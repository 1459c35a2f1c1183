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
class frmSongMusic final : public QDialog
{
    Q_OBJECT

public:
    struct Values
    {
        ChartSong song;
        PlaybackPreferences preferences;
    };

    frmSongMusic(const Values &values, Prompt &prompt, QWidget *parent = nullptr);

    // Shows the dialog modally; the values on OK, nothing on Cancel.
    static std::optional<Values> ask(const Values &values, Prompt &prompt, QWidget *parent);

    Values values() const;

private:
    QLabel *lblMusicFile;
    QLineEdit *txtMusicFile;
    QPushButton *cmdBrowse;
    QLabel *lblOffset;
    QSpinBox *txtOffset;
    QLabel *lblOffsetNote;
    QLabel *lblSongVolume;
    QSlider *sldSongVolume;
    QLabel *lblTickVolume;
    QSlider *sldTickVolume;
    QLabel *lblInputLatency;
    QSpinBox *txtInputLatency;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    void browse();
    void accept() override;

    Prompt &m_prompt;
    PlaybackPreferences m_preferences;
};

} // namespace Voske
