#pragma once

#include <QWidget>

class QTextBrowser;

namespace Voske {

// The help window: shows the help file, an HTML guide, from its contents page.
// A missing or unreadable help file is reported in the window itself.
class frmHelp final : public QWidget
{
    Q_OBJECT

public:
    explicit frmHelp(QWidget *owner = nullptr);

    void openContents(const QString &helpFile);
    QTextBrowser *browser() const { return m_browser; }

private:
    QTextBrowser *m_browser;
};

} // namespace Voske
