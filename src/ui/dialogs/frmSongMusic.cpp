/*
 * Edits the chart's audio file and its offset, together with the user's playback preferences for
 * song volume, tick volume and input latency. ask builds the dialog from a Values pair and runs it
 * modally. On OK it reads back a new pair through values(). The overridden accept refuses a named
 * audio file that cannot be found, so ask returns either an empty file name or one that existed
 * when OK was pressed.
 */
#include "ui/dialogs/frmSongMusic.h"

#include "ui/widgets/InterfaceLook.h"
#include "ui/widgets/NamedControls.h"
#include "ui/widgets/Twips.h"
#include "settings/SettingsFile.h"
#include "base/Platform.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

namespace Voske {

namespace {

// Builds a 0 to 100 horizontal slider for a percentage; Page Up, Page Down and clicks on the track
// move it by 10.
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

frmSongMusic::frmSongMusic(const Values &values, Prompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
    , m_preferences(values.preferences)
{
    setObjectName(QStringLiteral("frmSongMusic"));
    ApplyInterfaceLook(this);
    setWindowTitle(tr("音声ファイルの設定"));

    txtMusicFile = MakeNamed<QLineEdit>(this, "txtMusicFile");
    txtMusicFile->setText(values.song.musicFile);
    lblMusicFile = MakeLabel(this, "lblMusicFile", tr("音声ファイル(&F):"), txtMusicFile);
    cmdBrowse = MakeNamed<QPushButton>(this, "cmdBrowse");
    cmdBrowse->setText(tr("参照(&B)..."));

    txtOffset = MakeNamed<QSpinBox>(this, "txtOffset");
    // Allows offsets of up to 3600000 ms, one hour, either way.
    txtOffset->setRange(-3600000, 3600000);
    txtOffset->setSuffix(QStringLiteral(" ms"));
    txtOffset->setValue(values.song.offsetMs);
    lblOffset = MakeLabel(this, "lblOffset", tr("オフセット(&O):"), txtOffset);
    lblOffsetNote = MakeNamed<QLabel>(this, "lblOffsetNote");
    lblOffsetNote->setText(tr("曲の中で1小節目が始まる時刻（負の値も可）"));

    sldSongVolume = percentSlider(this, "sldSongVolume", values.preferences.songVolumePercent);
    lblSongVolume = MakeLabel(this, "lblSongVolume", tr("曲の音量(&V):"), sldSongVolume);
    sldTickVolume = percentSlider(this, "sldTickVolume", values.preferences.tickVolumePercent);
    lblTickVolume = MakeLabel(this, "lblTickVolume", tr("ティックの音量(&T):"), sldTickVolume);
    // A setting of the user, not of the chart: how late key presses arrive
    // in record mode.
    txtInputLatency = MakeNamed<QSpinBox>(this, "txtInputLatency");
    txtInputLatency->setRange(0, MaxInputLatencyMs);
    txtInputLatency->setSuffix(QStringLiteral(" ms"));
    txtInputLatency->setValue(values.preferences.inputLatencyMs);
    lblInputLatency = MakeLabel(this, "lblInputLatency", tr("入力の遅れ(&L):"), txtInputLatency);

    cmdOK = MakeNamed<QPushButton>(this, "cmdOK");
    cmdOK->setText(QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = MakeNamed<QPushButton>(this, "cmdCancel");
    cmdCancel->setText(tr("キャンセル"));

    PlaceTwips(lblMusicFile, 120, 150, 3000, 270);
    PlaceTwips(txtMusicFile, 120, 420, 5040, 315);
    PlaceTwips(cmdBrowse, 5280, 405, 1200, 345);
    PlaceTwips(lblOffset, 120, 915, 1620, 270);
    PlaceTwips(txtOffset, 1800, 900, 1560, 315);
    PlaceTwips(lblOffsetNote, 1800, 1245, 4680, 270);
    PlaceTwips(lblSongVolume, 120, 1665, 1620, 270);
    PlaceTwips(sldSongVolume, 1800, 1650, 4680, 300);
    PlaceTwips(lblTickVolume, 120, 2085, 1620, 270);
    PlaceTwips(sldTickVolume, 1800, 2070, 4680, 300);
    PlaceTwips(lblInputLatency, 120, 2505, 1620, 270);
    PlaceTwips(txtInputLatency, 1800, 2490, 1560, 315);
    PlaceTwips(cmdOK, 4080, 3000, 1080, 390);
    PlaceTwips(cmdCancel, 5400, 3000, 1080, 390);
    setFixedSize(TwipsToPixels(6600, this), TwipsToPixels(3540, this));

    connect(cmdBrowse, &QPushButton::clicked, this, &frmSongMusic::browse);
    // OK goes through the overridden accept, which checks the file before the dialog closes.
    connect(cmdOK, &QPushButton::clicked, this, &frmSongMusic::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSongMusic::reject);
}

std::optional<frmSongMusic::Values> frmSongMusic::ask(const Values &values, Prompt &prompt,
                                                      QWidget *parent)
{
    frmSongMusic dialog(values, prompt, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.values();
}

frmSongMusic::Values frmSongMusic::values() const
{
    // The file name is trimmed as accept trims it, so the name that was checked is the one
    // returned.
    Values values;
    values.song.musicFile = txtMusicFile->text().trimmed();
    // An empty file name forces the offset to 0, e.g. 250 ms entered with no file comes back as 0.
    values.song.offsetMs = values.song.musicFile.isEmpty() ? 0 : txtOffset->value();
    values.preferences = m_preferences;
    values.preferences.songVolumePercent = sldSongVolume->value();
    values.preferences.tickVolumePercent = sldTickVolume->value();
    values.preferences.inputLatencyMs = txtInputLatency->value();
    return values;
}

void frmSongMusic::browse()
{
    FileDialogRequest request;
    request.title = tr("音声ファイルの選択");
    // Both lower- and upper-case extensions are listed among the patterns.
    request.filter = tr("音声ファイル(*.ogg;*.mp3;*.flac;*.wav)"
                                    "|*.ogg;*.mp3;*.flac;*.wav;*.OGG;*.MP3;*.FLAC;*.WAV");
    request.fileName = txtMusicFile->text();
    request.mustExist = true;
    // When the file dialog gives no path, the box is left alone; a chosen path is stored as an
    // absolute path.
    if (const std::optional<QString> path = m_prompt.openFile(request))
        txtMusicFile->setText(QFileInfo(*path).absoluteFilePath());
}

// An audio file that is not there is refused here, before it is kept.
void frmSongMusic::accept()
{
    const QString file = txtMusicFile->text().trimmed();
    // An empty name is allowed and means no audio; only a non-empty name must exist. On refusal
    // the dialog stays open with focus on the name box.
    if (!file.isEmpty() && !FileExists(file)) {
        ShowFailure(m_prompt, tr("音声ファイル「%1」が見つかりません。").arg(file));
        txtMusicFile->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace Voske
