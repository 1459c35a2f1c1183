#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace Voske {

// Lists the skins beside the program with a preview of the highlighted one.
// Whichever way it closes, the highlighted skin is the choice: there is no
// cancel.
class frmSelectSkin : public QDialog
{
    Q_OBJECT

public:
    // skinSelected: the skin chosen so far (empty for none), highlighted when
    // it is listed under exactly that name.
    frmSelectSkin(const QString &programDirectory, const QString &skinSelected,
                  QWidget *parent = nullptr);

    // Shows the dialog modally and returns the chosen skin's name.
    static QString run(const QString &programDirectory, const QString &skinSelected,
                       QWidget *parent);

    // The highlighted skin: empty for "(None)" and when nothing is highlighted.
    QString SkinSelected() const;

    QPlainTextEdit *txtSkinDescription; // wraps within its box

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *lblSkinList;
    QListWidget *lstSkinList;
    QLabel *lblSkinTitle;
    QLineEdit *txtSkinTitle;
    QLabel *lblSkinAuthor;
    QLineEdit *txtSkinAuthor;
    QLabel *lblDescription;
    QLabel *lblSkinPictures;
    QLabel *imgWinBack;
    QLabel *imgPrvBack;
    QLabel *imgFrontArrow;
    QLabel *imgLeftArrow;
    QLabel *imgRightArrow;
    QLabel *imgBackArrow;
    QLabel *imgLeftDefault;
    QLabel *imgBackDefault;
    QLabel *imgFrontDefault;
    QLabel *imgRightDefault;
    QPushButton *cmdClose;

    void buildControls();
    void lstSkinList_Click();

    QString m_skinRoot;
};

} // namespace Voske
