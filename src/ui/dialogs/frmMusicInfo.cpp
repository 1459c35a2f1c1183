/*
 * Edits the header of a ChartDocument: title, artist, comment, mode, player count, difficulty,
 * first-version mark and tempo. run builds the dialog, fills it through load, runs it modally,
 * then returns whether the chart changed and passes the last player kind back to the caller. Any
 * later edit of a text box or player choice sets m_changesChart. done writes every box back into
 * the header through writeBack. Choosing Single while 2P lines exist asks first; the answer either
 * deletes those lines or restores the previous choice. Leaving the title box fills artist and
 * tempo from the settings file, and the register button stores them there after checking their
 * characters.
 */
#include "ui/dialogs/frmMusicInfo.h"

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

// Example: a stored difficulty of 12 with ten items selects nothing, and writeBack then keeps the
// 12.
void selectPosition(QComboBox *box, int position)
{
    // A value outside the list shows nothing selected.
    box->setCurrentIndex(position >= 0 && position < box->count() ? position : -1);
}

} // namespace

frmMusicInfo::frmMusicInfo(ChartDocument &document, const QString &settingsFile, Prompt &prompt,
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

    // textChanged also fires for setText calls, which is why load saves and restores the flag
    // around filling the boxes.
    for (QLineEdit *box : {txtTitle, txtArtist, txtComment, txtTempo})
        connect(box, &QLineEdit::textChanged, this, [this] { m_changesChart = true; });
    txtTitle->installEventFilter(this);
    // activated fires only for user choices, never for setCurrentIndex, so programmatic selection
    // goes through selectPlayerKind instead.
    connect(cboPlayers, &QComboBox::activated, this,
            [this](int kind) { playerKindSelected(kind, true); });
    connect(cmdRegisterArtistInfo, &QPushButton::clicked, this, &frmMusicInfo::registerArtistTempo);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
}

void frmMusicInfo::buildControls()
{
    txtTitle = MakeNamed<QLineEdit>(this, "txtTitle");
    txtArtist = MakeNamed<QLineEdit>(this, "txtArtist");
    txtComment = MakeNamed<QLineEdit>(this, "txtComment");
    cboLevel = MakeNamed<QComboBox>(this, "cboLevel");
    cboPlayers = MakeNamed<QComboBox>(this, "cboPlayers");
    cboDifficulity = MakeNamed<QComboBox>(this, "cboDifficulity");
    lblTitle = MakeLabel(this, "lblTitle", tr("曲名(&T)"), txtTitle);
    lblArtist = MakeLabel(this, "lblArtist", tr("アーティスト(&A)"), txtArtist);
    lblComment = MakeLabel(this, "lblComment", tr("コメント(&C)"), txtComment);
    lblMode = MakeLabel(this, "lblMode", tr("モード(&E)"), cboLevel);
    lblPlayer = MakeLabel(this, "lblPlayer", tr("プレイヤー数(&P)"), cboPlayers);
    lblDifficulity = MakeLabel(this, "lblDifficulity", tr("難易度(&D)"), cboDifficulity);

    // A checkable push button, which keyPressEvent keeps Enter from toggling.
    chkFirstVer = MakeButton(this, "chkFirstVer", tr("1.0 Version(&V)"));
    chkFirstVer->setCheckable(true);
    txtTempo = MakeNamed<QLineEdit>(this, "txtTempo");
    lblTempo = MakeLabel(this, "lblTempo", tr("テンポ(&E)"), txtTempo);
    lblBPM = MakeLabel(this, "lblBPM", QStringLiteral("bpm"), nullptr);
    cmdRegisterArtistInfo = MakeButton(this, "cmdRegisterArtistInfo",
                                       tr("アーティスト・テンポを記憶(&R)"));
    cmdClose = MakeButton(this, "cmdClose", tr("閉じる(&L)"));

    // The item positions are the values stored in the header as StepMode, StepPlayer and
    // StepDifficulty.
    cboLevel->addItems({"Normal", "Hard", "Basic", "Another", "Maniac"});
    cboPlayers->addItems({"Single", "Couple", "Double"});
    cboDifficulity->addItems({"Too Easy", "Simple", "Moderate", "Ordinary", "Superior",
                              "Marvelous", "Genuine", "Paramount", "Exorbitant", "????????"});
    // Nothing is shown until load selects the header's values.
    for (QComboBox *box : {cboLevel, cboPlayers, cboDifficulity})
        box->setCurrentIndex(-1);

    txtTitle->setToolTip(tr("曲名を入力します。"));
    txtArtist->setToolTip(tr("アーティスト名を入力します。"));
    txtComment->setToolTip(tr("コメントが書けます。"));
    cboLevel->setToolTip(tr("モードを選択します。"));
    cboPlayers->setToolTip(tr("プレイヤー数(Single/Couple/Double)の指定です。"));
    cboDifficulity->setToolTip(tr("脚譜の難易度の指定です。"));
    chkFirstVer->setToolTip(tr("初代JUVにあったバージョンかどうかを識別するマークです。"));
    txtTempo->setToolTip(tr("テンポ設定です。"));

    // Layout in twips: labels on the left, their controls beside them.
    const int labelLeft = 120, labelWidth = 1500, boxLeft = 1740, boxWidth = 4200;
    // Six rows from 120 in steps of 420 end at 2640; the flag row sits at 2700 and the buttons at
    // 3240, giving a 3780 by 6060 twip window.
    const int rowPitch = 420, firstRow = 120;
    const std::pair<QLabel *, QWidget *> rows[] = {
        {lblTitle, txtTitle}, {lblArtist, txtArtist}, {lblComment, txtComment},
        {lblMode, cboLevel}, {lblPlayer, cboPlayers}, {lblDifficulity, cboDifficulity}};
    int top = firstRow;
    for (const auto &[label, control] : rows) {
        // The 45-twip offset centres a 270-twip label on a 360-twip box: (360 - 270) / 2.
        PlaceTwips(label, labelLeft, top + 45, labelWidth, 270);
        const bool isList = qobject_cast<QComboBox *>(control) != nullptr;
        PlaceTwips(control, boxLeft, top, isList ? 1800 : boxWidth, 360);
        top += rowPitch;
    }
    top += 60;
    PlaceTwips(chkFirstVer, labelLeft, top - 30, 2040, 420);
    PlaceTwips(lblTempo, 2400, top + 45, 900, 270);
    PlaceTwips(txtTempo, 3360, top, 900, 360);
    PlaceTwips(lblBPM, 4350, top + 45, 600, 270);
    top += 540;
    PlaceTwips(cmdRegisterArtistInfo, labelLeft, top, 3480, 420);
    // The close button's right edge lines up with the text boxes at 5940 twips.
    PlaceTwips(cmdClose, boxLeft + boxWidth - 1440, top, 1440, 420);
    setFixedSize(TwipsToPixels(boxLeft + boxWidth + 120, this), TwipsToPixels(top + 420 + 120, this));

    QWidget *order[] = {txtTitle, txtArtist, txtComment, cboLevel, cboPlayers, cboDifficulity,
                        chkFirstVer, txtTempo, cmdRegisterArtistInfo, cmdClose};
    for (int i = 0; i + 1 < int(std::size(order)); ++i)
        setTabOrder(order[i], order[i + 1]);
}

bool frmMusicInfo::run(ChartDocument &document, const QString &settingsFile, Prompt &prompt,
                       int &lastPlayerKind, QWidget *parent,
                       const std::function<void(int)> &playerKindApplied)
{
    frmMusicInfo dialog(document, settingsFile, prompt, lastPlayerKind, parent);
    // Connected with the dialog as context, so the callback stops when the dialog is destroyed.
    if (playerKindApplied)
        connect(&dialog, &frmMusicInfo::playerKindApplied, &dialog, playerKindApplied);
    // showEvent calls load again, but m_loaded makes the second call a no-op.
    dialog.load();
    dialog.exec();
    lastPlayerKind = dialog.lastPlayerKind();
    return dialog.changesChart();
}

void frmMusicInfo::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    // Filling the boxes runs their change handling; opening alone is no edit.
    const bool changedBefore = m_changesChart;
    const ChartHeader &header = m_document.header();
    txtTitle->setText(header.SongTitle);
    txtArtist->setText(header.Artist);
    txtComment->setText(header.Comment);
    selectPosition(cboDifficulity, header.StepDifficulty);
    // If the header says Single while 2P lines exist, the question about deleting them is asked
    // here, before the dialog appears.
    selectPlayerKind(header.StepPlayer, true);
    // The header's kind becomes the choice a refused Single falls back to.
    m_lastPlayerKind = m_document.header().StepPlayer;
    selectPosition(cboLevel, m_document.header().StepMode);
    chkFirstVer->setChecked(m_document.header().isFirstVersion);
    txtTempo->setText(m_document.header().Tempo);
    // 2P lines deleted on the user's word are a change that must be saved.
    m_changesChart = changedBefore || m_removed2PLines;
}

void frmMusicInfo::selectPlayerKind(int kind, bool mayAsk)
{
    {
        // No combo signal fires for this programmatic change; playerKindSelected is called
        // directly below instead.
        const QSignalBlocker blocker(cboPlayers);
        selectPosition(cboPlayers, kind);
    }
    // A kind outside the list selects nothing, runs no handler and leaves m_lastPlayerKind
    // unchanged.
    if (cboPlayers->currentIndex() >= 0)
        playerKindSelected(kind, mayAsk);
}

void frmMusicInfo::playerKindSelected(int kind, bool mayAsk)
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
            // Any answer but Yes re-selects the previous kind with mayAsk false, which avoids a
            // second question.
            if (m_prompt.message(question) != Answer::Yes) {
                selectPlayerKind(m_lastPlayerKind, false);
                return;
            }
            for (int i = m_document.lineCount() - 1; i >= 0; --i) {
                if (m_document.line(i).side() == Side2P)
                    m_document.removeLine(i);
            }
            m_removed2PLines = true;
        }
    }
    // Without mayAsk, Single is accepted and the 2P lines are left in place.
    m_lastPlayerKind = kind;
    Q_EMIT playerKindApplied(kind);
    m_changesChart = true;
}

bool frmMusicInfo::eventFilter(QObject *watched, QEvent *event)
{
    // The look-up runs whenever the user moves away from the title box, also by
    // pressing the close button with the mouse; not when another window takes
    // the focus, a context menu opens or the dialog is already closing.
    if (watched == txtTitle && event->type() == QEvent::FocusOut && !m_closing) {
        // The cast holds because FocusOut events are QFocusEvent objects.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            lookUpArtistTempo();
    }
    return QDialog::eventFilter(watched, event);
}

void frmMusicInfo::lookUpArtistTempo()
{
    if (txtTitle->text().isEmpty())
        return;
    const ArtistTempo found = LookUpArtistTempo(m_settingsFile, txtTitle->text());
    // Only fields found non-empty overwrite the boxes, so an unknown title keeps what the user
    // typed; the overwrite also marks the chart as changed.
    if (!found.artist.isEmpty())
        txtArtist->setText(found.artist);
    if (!found.tempo.isEmpty())
        txtTempo->setText(found.tempo);
}

void frmMusicInfo::registerArtistTempo()
{
    // What the memory cannot keep is said, not written as "?" under another title.
    const QString title = txtTitle->text();
    QString refusal;
    // The checks run in order: title characters, then whether the title can serve as a key, then
    // artist and tempo characters together.
    if (const QString lost = MissingFromCp932(title); !lost.isEmpty())
        refusal = tr("曲名の「%1」はファイルに保存できない文字のため、"
                                 "アーティスト・テンポを記憶できません。").arg(lost);
    else if (!IsArtistTempoKey(title))
        refusal = tr("この曲名ではアーティスト・テンポを記憶できません。");
    else if (const QString lost = MissingFromCp932(txtArtist->text() + txtTempo->text());
             !lost.isEmpty())
        refusal = tr("「%1」はファイルに保存できない文字のため、"
                                 "アーティスト・テンポを記憶できません。").arg(lost);
    if (!refusal.isEmpty()) {
        m_prompt.message({refusal, QString(), Buttons::Ok, Icon::Exclamation, 0});
        return;
    }
    const FileWriteResult written =
        RegisterArtistTempo(m_settingsFile, title, txtArtist->text(), txtTempo->text());
    // A failed write is reported and the dialog stays open.
    if (!written)
        ReportWriteFailure(m_prompt, written.error);
}

void frmMusicInfo::writeBack()
{
    // All fields are changed on a copy and set back in one call.
    ChartHeader header = m_document.header();
    header.SongTitle = txtTitle->text();
    header.Artist = txtArtist->text();
    header.Comment = txtComment->text();
    // A value that was outside its list and was not replaced stays as it was.
    if (cboDifficulity->currentIndex() >= 0)
        header.StepDifficulty = cboDifficulity->currentIndex();
    if (cboPlayers->currentIndex() >= 0)
        header.StepPlayer = cboPlayers->currentIndex();
    if (cboLevel->currentIndex() >= 0)
        header.StepMode = cboLevel->currentIndex();
    header.isFirstVersion = chkFirstVer->isChecked();
    header.Tempo = txtTempo->text();
    m_document.setHeader(header);
}

void frmMusicInfo::done(int result)
{
    // Set before writeBack and the base close, so focus leaving the title box while closing starts
    // no look-up.
    m_closing = true;
    if (m_loaded) // boxes never filled hold nothing to write back
        writeBack();
    // Every way out of the dialog, Escape's reject included, passes through here and writes the
    // boxes back.
    QDialog::done(result);
}

void frmMusicInfo::showEvent(QShowEvent *event)
{
    // Reset so that a dialog shown again looks up on focus loss once more.
    m_closing = false;
    load();
    QDialog::showEvent(event);
}

void frmMusicInfo::keyPressEvent(QKeyEvent *event)
{
    // Enter presses the focused command button and nothing else.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        auto *button = qobject_cast<QPushButton *>(focusWidget());
        if (button && !button->isCheckable() && button->isEnabled())
            button->click();
        // Enter is swallowed in every case, so it never presses a default button or closes the
        // dialog.
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace Voske
