/*
 * Edits a chart's header (title, artist, comment, mode, player kind, difficulty, first-version
 * mark and tempo) and writes it back to the ChartDocument whenever the dialog closes. run builds
 * the dialog, loads it, runs it and reports the last player kind and whether the chart changed.
 * load fills the boxes once, and done writes back only after a load. Choosing Single while 2P
 * lines exist asks before deleting them, and restores the previous kind on refusal. Leaving the
 * title box fills artist and tempo from a memory in the settings file; the register button stores
 * them there after checking the text fits CP932.
 */
#include "ui/dialogs/MusicInfoDialog.h"

#include "ui/widgets/InterfaceLook.h"
#include "ui/widgets/NamedControls.h"
#include "session/Questions.h"
#include "ui/widgets/Twips.h"
#include "base/Cp932.h"
#include "base/Platform.h"
#include "chart/model/BarLine.h"
#include "chart/model/ChartDocument.h"
#include "settings/ArtistTempoMemory.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <iterator>

namespace Voske {

namespace {

// For example, position 7 in a list of five items gives index −1.
void selectPosition(QComboBox *box, int position)
{
    // A value outside the list shows nothing selected.
    box->setCurrentIndex(position >= 0 && position < box->count() ? position : -1);
}

} // namespace

MusicInfoDialog::MusicInfoDialog(ChartDocument &document, const QString &settingsFile, Prompt &prompt,
                           int lastPlayerKind, QWidget *parent)
    : QDialog(parent)
    , m_document(document)
    , m_settingsFile(settingsFile)
    , m_prompt(prompt)
    , m_lastPlayerKind(lastPlayerKind)
{
    SetUpWindow(this, "frmMusicInfo", tr("曲・譜面の情報"),
                Qt::Tool, Qt::WindowCloseButtonHint);
    buildControls();

    // Any change of text marks the chart as changed, including changes made by load; load undoes
    // that afterwards.
    for (QLineEdit *box : {m_titleEdit, m_artistEdit, m_commentEdit, m_tempoEdit})
        connect(box, &QLineEdit::textChanged, this, [this] { m_changesChart = true; });
    // The filter watches the title box for leaving the focus, which triggers the artist and tempo
    // look-up.
    m_titleEdit->installEventFilter(this);
    // activated fires only on the user's own choice, not on setCurrentIndex, so only a user choice
    // arrives here with permission to ask.
    connect(m_playersCombo, &QComboBox::activated, this,
            [this](int kind) { playerKindSelected(kind, true); });
    connect(m_registerArtistInfoButton, &QPushButton::clicked, this, &MusicInfoDialog::registerArtistTempo);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
}

void MusicInfoDialog::buildControls()
{
    m_titleEdit = MakeNamed<QLineEdit>(this, "txtTitle");
    m_artistEdit = MakeNamed<QLineEdit>(this, "txtArtist");
    m_commentEdit = MakeNamed<QLineEdit>(this, "txtComment");
    m_levelCombo = MakeNamed<QComboBox>(this, "cboLevel");
    m_playersCombo = MakeNamed<QComboBox>(this, "cboPlayers");
    m_difficultyCombo = MakeNamed<QComboBox>(this, "cboDifficulity");
    m_titleLabel = MakeLabel(this, "lblTitle", tr("曲名(&T)"), m_titleEdit);
    m_artistLabel = MakeLabel(this, "lblArtist", tr("アーティスト(&A)"), m_artistEdit);
    m_commentLabel = MakeLabel(this, "lblComment", tr("コメント(&C)"), m_commentEdit);
    m_modeLabel = MakeLabel(this, "lblMode", tr("モード(&E)"), m_levelCombo);
    m_playerLabel = MakeLabel(this, "lblPlayer", tr("プレイヤー数(&P)"), m_playersCombo);
    m_difficultyLabel = MakeLabel(this, "lblDifficulity", tr("難易度(&D)"), m_difficultyCombo);

    m_firstVersionCheck = MakeButton(this, "chkFirstVer", tr("1.0 Version(&V)"));
    m_firstVersionCheck->setCheckable(true);
    m_tempoEdit = MakeNamed<QLineEdit>(this, "txtTempo");
    m_tempoLabel = MakeLabel(this, "lblTempo", tr("テンポ(&E)"), m_tempoEdit);
    m_bpmLabel = MakeLabel(this, "lblBPM", QStringLiteral("bpm"), nullptr);
    m_registerArtistInfoButton = MakeButton(this, "cmdRegisterArtistInfo",
                                       tr("アーティスト・テンポを記憶(&R)"));
    m_closeButton = MakeButton(this, "cmdClose", tr("閉じる(&L)"));

    m_levelCombo->addItems({"Normal", "Hard", "Basic", "Another", "Maniac"});
    m_playersCombo->addItems({"Single", "Couple", "Double"});
    m_difficultyCombo->addItems({"Too Easy", "Simple", "Moderate", "Ordinary", "Superior",
                              "Marvelous", "Genuine", "Paramount", "Exorbitant", "????????"});
    // Each list starts with nothing selected, so a header value outside the list shows blank
    // instead of the first item.
    for (QComboBox *box : {m_levelCombo, m_playersCombo, m_difficultyCombo})
        box->setCurrentIndex(-1);

    m_titleEdit->setToolTip(tr("曲名を入力します。"));
    m_artistEdit->setToolTip(tr("アーティスト名を入力します。"));
    m_commentEdit->setToolTip(tr("コメントが書けます。"));
    m_levelCombo->setToolTip(tr("モードを選択します。"));
    m_playersCombo->setToolTip(tr("プレイヤー数(Single/Couple/Double)の指定です。"));
    m_difficultyCombo->setToolTip(tr("脚譜の難易度の指定です。"));
    m_firstVersionCheck->setToolTip(tr("初代JUVにあったバージョンかどうかを識別するマークです。"));
    m_tempoEdit->setToolTip(tr("テンポ設定です。"));

    // Layout in twips: labels on the left, their controls beside them.
    const int labelLeft = 120, labelWidth = 1500, boxLeft = 1740, boxWidth = 4200;
    const int rowPitch = 420, firstRow = 120;
    const std::pair<QLabel *, QWidget *> rows[] = {
        {m_titleLabel, m_titleEdit}, {m_artistLabel, m_artistEdit}, {m_commentLabel, m_commentEdit},
        {m_modeLabel, m_levelCombo}, {m_playerLabel, m_playersCombo}, {m_difficultyLabel, m_difficultyCombo}};
    int top = firstRow;
    for (const auto &[label, control] : rows) {
        // Labels sit 45 twips lower than their 360-twip-high boxes to line up with the text. Lists
        // are 1800 twips wide and edit boxes 4200.
        PlaceTwips(label, labelLeft, top + 45, labelWidth, 270);
        const bool isList = qobject_cast<QComboBox *>(control) != nullptr;
        PlaceTwips(control, boxLeft, top, isList ? 1800 : boxWidth, 360);
        top += rowPitch;
    }
    top += 60;
    PlaceTwips(m_firstVersionCheck, labelLeft, top - 30, 2040, 420);
    PlaceTwips(m_tempoLabel, 2400, top + 45, 900, 270);
    PlaceTwips(m_tempoEdit, 3360, top, 900, 360);
    PlaceTwips(m_bpmLabel, 4350, top + 45, 600, 270);
    top += 540;
    PlaceTwips(m_registerArtistInfoButton, labelLeft, top, 3480, 420);
    PlaceTwips(m_closeButton, boxLeft + boxWidth - 1440, top, 1440, 420);
    // After six rows top is 120 + 6 × 420 = 2640, then 2700 for the tempo row and 3240 for the
    // buttons. The client area is therefore 1740 + 4200 + 120 = 6060 by 3240 + 420 + 120 = 3780
    // twips.
    setFixedSize(TwipsToPixels(boxLeft + boxWidth + 120, this), TwipsToPixels(top + 420 + 120, this));

    QWidget *order[] = {m_titleEdit, m_artistEdit, m_commentEdit, m_levelCombo, m_playersCombo, m_difficultyCombo,
                        m_firstVersionCheck, m_tempoEdit, m_registerArtistInfoButton, m_closeButton};
    for (int i = 0; i + 1 < int(std::size(order)); ++i)
        setTabOrder(order[i], order[i + 1]);
}

bool MusicInfoDialog::run(ChartDocument &document, const QString &settingsFile, Prompt &prompt,
                       int &lastPlayerKind, QWidget *parent,
                       const std::function<void(int)> &playerKindApplied)
{
    MusicInfoDialog dialog(document, settingsFile, prompt, lastPlayerKind, parent);
    // The callback is connected before load, so a player kind applied while loading reaches it
    // too.
    if (playerKindApplied)
        connect(&dialog, &MusicInfoDialog::playerKindApplied, &dialog, playerKindApplied);
    // Loading before exec makes the load in showEvent a no-op, because m_loaded is already set.
    dialog.load();
    dialog.exec();
    lastPlayerKind = dialog.lastPlayerKind();
    return dialog.changesChart();
}

void MusicInfoDialog::load()
{
    // run and showEvent both call load; the flag makes the second call do nothing.
    if (m_loaded)
        return;
    m_loaded = true;
    // Filling the boxes runs their change handling; opening alone is no edit.
    const bool changedBefore = m_changesChart;
    const ChartHeader &header = m_document.header();
    m_titleEdit->setText(header.songTitle);
    m_artistEdit->setText(header.artist);
    m_commentEdit->setText(header.comment);
    selectPosition(m_difficultyCombo, header.difficulty);
    // mayAsk is true, so opening a chart marked Single that still holds 2P lines asks at once
    // whether to delete them.
    selectPlayerKind(header.playerKind, true);
    m_lastPlayerKind = m_document.header().playerKind;
    selectPosition(m_levelCombo, m_document.header().mode);
    m_firstVersionCheck->setChecked(m_document.header().firstVersion);
    m_tempoEdit->setText(m_document.header().tempo);
    // 2P lines deleted on the user's word are a change that must be saved.
    m_changesChart = changedBefore || m_removed2PLines;
}

void MusicInfoDialog::selectPlayerKind(int kind, bool mayAsk)
{
    {
        // The blocker keeps the combo's own signals quiet during the programmatic change, so only
        // the explicit call below runs the player-kind handling.
        const QSignalBlocker blocker(m_playersCombo);
        selectPosition(m_playersCombo, kind);
    }
    // A kind outside the list leaves the index at −1 and skips the handling, and writeBack then
    // keeps the header's kind.
    if (m_playersCombo->currentIndex() >= 0)
        playerKindSelected(kind, mayAsk);
}

void MusicInfoDialog::playerKindSelected(int kind, bool mayAsk)
{
    if (kind == PlayerSingle) {
        const BarLines &lines = m_document.lines();
        const bool has2PLines = std::any_of(lines.begin(), lines.end(), [](const BarLine &l) {
            return l.side() == Side2P;
        });
        if (has2PLines && mayAsk) {
            MessageRequest question;
            question.text = tr("2Pサイドのデータは削除されます。") + QStringLiteral("\r\n")
                            + tr("よろしいですか？");
            question.buttons = Buttons::YesNo;
            question.icon = Icon::Exclamation;
            if (m_prompt.message(question) != Answer::Yes) {
                // The previous kind is selected again without asking, and it is applied through
                // this same method.
                selectPlayerKind(m_lastPlayerKind, false);
                return;
            }
            // Removing from the end keeps the indices of the lines not yet visited from shifting.
            for (int i = m_document.lineCount() - 1; i >= 0; --i) {
                if (m_document.line(i).side() == Side2P)
                    m_document.removeLine(i);
            }
            m_removed2PLines = true;
        }
    }
    m_lastPlayerKind = kind;
    // The signal and the change flag also fire for kinds that need no deletion, such as Couple to
    // Double.
    Q_EMIT playerKindApplied(kind);
    m_changesChart = true;
}

bool MusicInfoDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The look-up runs whenever the user moves away from the title box, also by
    // pressing the close button with the mouse; not when another window takes
    // the focus, a context menu opens or the dialog is already closing.
    if (watched == m_titleEdit && event->type() == QEvent::FocusOut && !m_closing) {
        // A FocusOut event carries a QFocusEvent, whose reason tells how the focus left.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            lookUpArtistTempo();
    }
    return QDialog::eventFilter(watched, event);
}

void MusicInfoDialog::lookUpArtistTempo()
{
    // An empty title skips the look-up and leaves artist and tempo as they are.
    if (m_titleEdit->text().isEmpty())
        return;
    const ArtistTempo found = LookUpArtistTempo(m_settingsFile, m_titleEdit->text());
    // Only the fields the memory holds replace the boxes; an empty one leaves its box untouched.
    if (!found.artist.isEmpty())
        m_artistEdit->setText(found.artist);
    if (!found.tempo.isEmpty())
        m_tempoEdit->setText(found.tempo);
}

void MusicInfoDialog::registerArtistTempo()
{
    // What the memory cannot keep is said, not written as "?" under another title.
    const QString title = m_titleEdit->text();
    QString refusal;
    // The checks run in order (title characters, title key, then artist and tempo together), and
    // only the first failure is reported.
    if (const QString lost = MissingFromCp932(title); !lost.isEmpty())
        refusal = tr("曲名の「%1」はファイルに保存できない文字のため、"
                                 "アーティスト・テンポを記憶できません。").arg(lost);
    else if (!IsArtistTempoKey(title))
        refusal = tr("この曲名ではアーティスト・テンポを記憶できません。");
    else if (const QString lost = MissingFromCp932(m_artistEdit->text() + m_tempoEdit->text());
             !lost.isEmpty())
        refusal = tr("「%1」はファイルに保存できない文字のため、"
                                 "アーティスト・テンポを記憶できません。").arg(lost);
    if (!refusal.isEmpty()) {
        // After a refusal nothing is written to the settings file.
        m_prompt.message({refusal, QString(), Buttons::Ok, Icon::Exclamation, 0});
        return;
    }
    const Result<void> written =
        RegisterArtistTempo(m_settingsFile, title, m_artistEdit->text(), m_tempoEdit->text());
    if (!written)
        ReportWriteFailure(m_prompt, written.reason());
}

void MusicInfoDialog::writeBack()
{
    // Starting from the current header keeps every field the dialog does not show.
    ChartHeader header = m_document.header();
    header.songTitle = m_titleEdit->text();
    header.artist = m_artistEdit->text();
    header.comment = m_commentEdit->text();
    // A value that was outside its list and was not replaced stays as it was.
    if (m_difficultyCombo->currentIndex() >= 0)
        header.difficulty = m_difficultyCombo->currentIndex();
    if (m_playersCombo->currentIndex() >= 0)
        header.playerKind = PlayerKind(m_playersCombo->currentIndex());
    if (m_levelCombo->currentIndex() >= 0)
        header.mode = m_levelCombo->currentIndex();
    header.firstVersion = m_firstVersionCheck->isChecked();
    header.tempo = m_tempoEdit->text();
    m_document.setHeader(header);
}

void MusicInfoDialog::done(int result)
{
    // The flag is set first so that the title box losing focus during the close runs no look-up.
    m_closing = true;
    if (m_loaded) // boxes never filled hold nothing to write back
        writeBack();
    QDialog::done(result);
}

void MusicInfoDialog::showEvent(QShowEvent *event)
{
    // Clearing the flag lets a reopened dialog look up again; load does nothing after the first
    // time.
    m_closing = false;
    load();
    QDialog::showEvent(event);
}

void MusicInfoDialog::keyPressEvent(QKeyEvent *event)
{
    // Enter presses the focused command button and nothing else.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The checkable 1.0 Version button is left out, so Enter never toggles it. The key is
        // consumed either way, so QDialog's default-button handling never closes the dialog on
        // Enter.
        auto *button = qobject_cast<QPushButton *>(focusWidget());
        if (button && !button->isCheckable() && button->isEnabled())
            button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace Voske
