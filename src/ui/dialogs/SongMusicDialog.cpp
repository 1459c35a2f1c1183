/*
 * Edits a chart's audio file and offset together with the user's playback preferences. The
 * constructor fills the controls from the given Values, browse asks Prompt for a file, accept
 * refuses a named file that does not exist, and values reads the controls back. ask ties these
 * together: it sets the folder browsing starts in, runs the dialog modally and returns the values
 * only on OK.
 */
#include "ui/dialogs/SongMusicDialog.h"

#include "ui/widgets/InterfaceLook.h"
#include "ui/widgets/NamedControls.h"
#include "ui/widgets/Twips.h"
#include "settings/SettingsFile.h"
#include "base/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

namespace Voske {

namespace {

// A horizontal slider over 0 to 100 percent; Page Up, Page Down or a click in the groove moves it
// by 10.
QSlider *percentSlider(QWidget *parent, const char *name, int value)
{
    auto *slider = MakeNamed<QSlider>(parent, name);
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(0, 100);
    slider->setPageStep(10);
    slider->setValue(value);
    return slider;
}

} // namespace

SongMusicDialog::SongMusicDialog(const Values &values, Prompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
    , m_preferences(values.preferences)
{
    setObjectName(QStringLiteral("frmSongMusic"));
    ApplyInterfaceLook(this);
    setWindowTitle(tr("音声ファイルの設定"));

    m_musicFileEdit = MakeNamed<QLineEdit>(this, "txtMusicFile");
    m_musicFileEdit->setText(values.song.musicFile);
    m_musicFileLabel = MakeLabel(this, "lblMusicFile", tr("音声ファイル(&F):"), m_musicFileEdit);
    m_browseButton = MakeNamed<QPushButton>(this, "cmdBrowse");
    m_browseButton->setText(tr("参照(&B)..."));

    m_offsetEdit = MakeNamed<QSpinBox>(this, "txtOffset");
    // The offset may be up to an hour either way: 3,600,000 ms is 60 minutes.
    m_offsetEdit->setRange(-3600000, 3600000);
    m_offsetEdit->setSuffix(QStringLiteral(" ms"));
    m_offsetEdit->setValue(values.song.offsetMs);
    m_offsetLabel = MakeLabel(this, "lblOffset", tr("オフセット(&O):"), m_offsetEdit);
    m_offsetNoteLabel = MakeNamed<QLabel>(this, "lblOffsetNote");
    m_offsetNoteLabel->setText(tr("曲の中で1小節目が始まる時刻（負の値も可）"));

    // The volumes and the latency start from the user's preferences, not from the song.
    sldSongVolume = percentSlider(this, "sldSongVolume", values.preferences.songVolumePercent);
    m_songVolumeLabel = MakeLabel(this, "lblSongVolume", tr("曲の音量(&V):"), sldSongVolume);
    sldTickVolume = percentSlider(this, "sldTickVolume", values.preferences.tickVolumePercent);
    m_tickVolumeLabel = MakeLabel(this, "lblTickVolume", tr("ティックの音量(&T):"), sldTickVolume);
    // A setting of the user, not of the chart: how late key presses arrive
    // in record mode.
    m_inputLatencyEdit = MakeNamed<QSpinBox>(this, "txtInputLatency");
    m_inputLatencyEdit->setRange(0, MaxInputLatencyMs);
    m_inputLatencyEdit->setSuffix(QStringLiteral(" ms"));
    m_inputLatencyEdit->setValue(values.preferences.inputLatencyMs);
    m_inputLatencyLabel = MakeLabel(this, "lblInputLatency", tr("入力の遅れ(&L):"), m_inputLatencyEdit);

    m_okButton = MakeNamed<QPushButton>(this, "cmdOK");
    m_okButton->setText(QStringLiteral("OK"));
    m_okButton->setDefault(true);
    m_cancelButton = MakeNamed<QPushButton>(this, "cmdCancel");
    m_cancelButton->setText(tr("キャンセル"));

    // Positions and sizes are in twips; the window has a fixed size, so the controls never move.
    PlaceTwips(m_musicFileLabel, 120, 150, 3000, 270);
    PlaceTwips(m_musicFileEdit, 120, 420, 5040, 315);
    PlaceTwips(m_browseButton, 5280, 405, 1200, 345);
    PlaceTwips(m_offsetLabel, 120, 915, 1620, 270);
    PlaceTwips(m_offsetEdit, 1800, 900, 1560, 315);
    PlaceTwips(m_offsetNoteLabel, 1800, 1245, 4680, 270);
    PlaceTwips(m_songVolumeLabel, 120, 1665, 1620, 270);
    PlaceTwips(sldSongVolume, 1800, 1650, 4680, 300);
    PlaceTwips(m_tickVolumeLabel, 120, 2085, 1620, 270);
    PlaceTwips(sldTickVolume, 1800, 2070, 4680, 300);
    PlaceTwips(m_inputLatencyLabel, 120, 2505, 1620, 270);
    PlaceTwips(m_inputLatencyEdit, 1800, 2490, 1560, 315);
    PlaceTwips(m_okButton, 4080, 3000, 1080, 390);
    PlaceTwips(m_cancelButton, 5400, 3000, 1080, 390);
    setFixedSize(TwipsToPixels(6600, this), TwipsToPixels(3540, this));

    connect(m_browseButton, &QPushButton::clicked, this, &SongMusicDialog::browse);
    connect(m_okButton, &QPushButton::clicked, this, &SongMusicDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &SongMusicDialog::reject);
}

std::optional<SongMusicDialog::Values> SongMusicDialog::ask(const Values &values, Prompt &prompt,
                                                      QWidget *parent, const QString &startFolder)
{
    SongMusicDialog dialog(values, prompt, parent);
    // Set after construction but before exec, which is the first point at which browse can run.
    dialog.m_startFolder = startFolder;
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.values();
}

SongMusicDialog::Values SongMusicDialog::values() const
{
    Values values;
    // Trimmed, so a name made only of blanks counts as no file.
    values.song.musicFile = m_musicFileEdit->text().trimmed();
    // Without a file the offset is stored as 0, whatever the box shows: clearing the name with 250
    // ms in the box yields 0.
    values.song.offsetMs = values.song.musicFile.isEmpty() ? 0 : m_offsetEdit->value();
    // Starting from the stored preferences keeps every field this dialog has no control for.
    values.preferences = m_preferences;
    values.preferences.songVolumePercent = sldSongVolume->value();
    values.preferences.tickVolumePercent = sldTickVolume->value();
    values.preferences.inputLatencyMs = m_inputLatencyEdit->value();
    return values;
}

void SongMusicDialog::browse()
{
    FileDialogRequest request;
    request.title = tr("音声ファイルの選択");
    // Each extension is listed in lower and upper case as well.
    request.filter = tr("音声ファイル(*.ogg;*.mp3;*.flac;*.wav)"
                                    "|*.ogg;*.mp3;*.flac;*.wav;*.OGG;*.MP3;*.FLAC;*.WAV");
    request.fileName = m_musicFileEdit->text();
    const QFileInfo song(request.fileName);
    // An absolute path whose folder exists opens the browser there; a relative name or a folder
    // that is gone falls back to m_startFolder.
    request.directory = song.isAbsolute() && song.dir().exists() ? song.absolutePath() : m_startFolder;
    request.mustExist = true;
    if (const std::optional<QString> path = m_prompt.openFile(request))
        m_musicFileEdit->setText(QFileInfo(*path).absoluteFilePath());
}

// An audio file that is not there is refused here, before it is kept.
void SongMusicDialog::accept()
{
    const QString file = m_musicFileEdit->text().trimmed();
    // An empty name passes, since the song may have no audio; otherwise the dialog stays open and
    // focus returns to the name so it can be corrected.
    if (!file.isEmpty() && !FileExists(file)) {
        ShowFailure(m_prompt, tr("音声ファイル「%1」が見つかりません。").arg(file));
        m_musicFileEdit->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace Voske
