/*
 * A top-level help window: a QTextBrowser under a row of contents, back and close buttons.
 * openContents loads the help file as HTML, or puts a notice with the file's path into the browser
 * when the file is missing. showOver centres the window over an owner when it was hidden and
 * brings it to the front. Escape with no modifiers closes it.
 */
#include "ui/dialogs/HelpWindow.h"

#include "ui/widgets/InterfaceLook.h"
#include "ui/widgets/NamedControls.h"
#include "settings/SettingsFile.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace Voske {

HelpWindow::HelpWindow(QWidget *owner)
    : QWidget(owner, Qt::Window)
    , m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("frmHelp"));
    ApplyInterfaceLook(this);
    setWindowTitle(tr("QUIV Step Editor ヘルプ"));
    m_browser->setObjectName(QStringLiteral("brwHelp"));
    m_browser->setOpenExternalLinks(true);

    auto *contents = MakeNamed<QPushButton>(this, "cmdContents", tr("目次(&C)"));
    auto *back = MakeNamed<QPushButton>(this, "cmdBack", tr("戻る(&B)"));
    auto *close = MakeNamed<QPushButton>(this, "cmdClose", tr("閉じる(&X)"));
    // Back starts disabled; the browser's backwardAvailable signal turns it on and off from then
    // on.
    back->setEnabled(false);
    connect(contents, &QPushButton::clicked, m_browser, [this] {
        m_browser->scrollToAnchor(QStringLiteral("contents"));
        m_browser->verticalScrollBar()->setValue(0);
    });
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
    resize(640, 560);
}

void HelpWindow::openContents(const QString &helpFile)
{
    if (!FileExists(helpFile)) {
        // Dropping the source and the history keeps Back from returning to an earlier page and
        // keeps the notice out of the history.
        m_browser->setSource(QUrl());
        m_browser->clearHistory();
        // The path is HTML-escaped so that characters like < or & in it show as text.
        m_browser->setHtml(tr("<h3>ヘルプファイルが見つかりません</h3><p>%1</p>"
                                          "<p>ヘルプファイル VOSKE.HLP をプログラムと同じ"
                                          "フォルダに置いてください。</p>")
                               .arg(helpFile.toHtmlEscaped()));
        return;
    }
    // The help file is HTML whatever its extension says.
    m_browser->setSource(QUrl::fromLocalFile(helpFile), QTextDocument::HtmlResource);
    m_browser->verticalScrollBar()->setValue(0);
}

void HelpWindow::showOver(QWidget *owner)
{
    // Centring only a hidden window means a window the user moved stays where it is when asked to
    // show again.
    if (!isVisible() && owner)
        setGeometry(QRect(owner->geometry().center() - rect().center(), size()));
    show();
    raise();
    activateWindow();
}

void HelpWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace Voske
