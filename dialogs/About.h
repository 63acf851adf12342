#pragma once
#include <QDialog>

class DecoratedLabel;
class LinkLabel;
class QLabel;
class QPushButton;

// The about box: title artwork, picture, version, screen resolution, the maker's line and
// the link labels. A fresh box is made for every showing and releases itself when it is
// closed, whichever way that happens.
class TAboutBox1 : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox1(QWidget* owner = nullptr);

    // The ruler window's about command: makes a new box owned by `owner` and shows it
    // modally. Returns when the box has closed; by then the box is gone.
    static void Execute(QWidget* owner);

    void FormCreate();
    void OKButtonClick();

    QWidget* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* Version = nullptr;
    QLabel* Label4 = nullptr; // the notice line
    QLabel* Label1 = nullptr;
    LinkLabel* OvcURL2 = nullptr;
    LinkLabel* OvcURL1 = nullptr;
    LinkLabel* OvcURL3 = nullptr;
    LinkLabel* OvcURL8 = nullptr;
    LinkLabel* OvcURL9 = nullptr;
    LinkLabel* OvcURL10 = nullptr;
    DecoratedLabel* OvcLabel1 = nullptr;
    LinkLabel* OvcURL13 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The construction in its three steps: the controls with their texts and fonts, their
    // places, their signals.
    void createControls();
    void layOut();
    void connectControls();
    void centreOnDesktop();
};
