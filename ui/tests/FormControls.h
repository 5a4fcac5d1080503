/*
 * Collects pointers to one TForm1's named child controls, each found by object name and type while
 * the object is built, so a renamed or retyped control throws std::logic_error instead of leaving
 * a null pointer. The pointer members are filled by default member initialisers that call Find,
 * which reads form_, so form_ must stay declared before them. Each FormControls, and each call to
 * Controls, repeats every lookup and holds a reference to the window, so the window must outlive
 * it.
 */
#pragma once
// The window's controls, found by their object names, for the tests and benchmarks that drive
// the window as a user does.

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>

#include <stdexcept>
#include <string>

#include "CellGrid.h"
#include "PanelStatusBar.h"
#include "UnitMain.h"

/// Every named control of one window; a control that is missing is a fault of the window.
struct FormControls {
    // Only stores the reference; the lookups run afterwards, in the member initialisers.
    explicit FormControls(const TForm1& form) : form_(form) {}

private:
    template <class T>
    T* Find(const char* name) const {
        // findChild searches all descendants by default and matches both the object name and the
        // type T, so a control with the right name but another class is not found.
        T* control = form_.findChild<T*>(QString::fromLatin1(name));
        // A missing control throws rather than returning null, so no caller ever gets a null
        // pointer from here.
        if (control == nullptr) throw std::logic_error(std::string("the window has no control ") + name);
        return control;
    }
    // Declared before the public pointers so it is set before their initialisers call Find; moving
    // it below them would make Find read an unset reference.
    const TForm1& form_;

public:
    QFrame* Panel1 = Find<QFrame>("Panel1");
    QSplitter* Splitter1 = Find<QSplitter>("Splitter1");
    QFrame* Panel2 = Find<QFrame>("Panel2");
    QFrame* Panel3 = Find<QFrame>("Panel3");
    QToolButton* sbClear = Find<QToolButton>("sbClear");
    QToolButton* sbWall = Find<QToolButton>("sbWall");
    QToolButton* sbSokoban = Find<QToolButton>("sbSokoban");
    QToolButton* sbBox = Find<QToolButton>("sbBox");
    QToolButton* sbTarget = Find<QToolButton>("sbTarget");
    QPushButton* bbOpen = Find<QPushButton>("bbOpen");
    QPushButton* bbSave = Find<QPushButton>("bbSave");
    QPushButton* Button5 = Find<QPushButton>("Button5");
    QLabel* Label1 = Find<QLabel>("Label1");
    QSpinBox* SECellWidth = Find<QSpinBox>("SECellWidth");
    QLabel* Label2 = Find<QLabel>("Label2");
    QSpinBox* SEMapWidth = Find<QSpinBox>("SEMapWidth");
    QLabel* Label3 = Find<QLabel>("Label3");
    QSpinBox* SEMapHeight = Find<QSpinBox>("SEMapHeight");
    QPushButton* bbRandom = Find<QPushButton>("bbRandom");
    QPushButton* bbRandomWall = Find<QPushButton>("bbRandomWall");
    QPushButton* bbClear = Find<QPushButton>("bbClear");
    QPushButton* bbReset = Find<QPushButton>("bbReset");
    QComboBox* ComboBox1 = Find<QComboBox>("ComboBox1");
    QPushButton* bbMoveSearch = Find<QPushButton>("bbMoveSearch");
    QComboBox* ComboBox2 = Find<QComboBox>("ComboBox2");
    QPushButton* bbPushSearch = Find<QPushButton>("bbPushSearch");
    QPushButton* BitBtn1 = Find<QPushButton>("BitBtn1");
    QFrame* Panel4 = Find<QFrame>("Panel4");
    QLabel* Label5 = Find<QLabel>("Label5");
    QLabel* LabelAuthor = Find<QLabel>("LabelAuthor");
    QLabel* LabelMail = Find<QLabel>("LabelMail");
    QLabel* LabelURL = Find<QLabel>("LabelURL");
    QLabel* LabelRights = Find<QLabel>("LabelRights");
    QStatusBar* StatusBarHits = Find<QStatusBar>("StatusBarHits");
    // The grid must be a CellGrid; a control of another class under this name would not match and
    // would throw.
    CellGrid* StringGrid1 = Find<CellGrid>("StringGrid1");
    QLabel* PanelInfor = Find<QLabel>("PanelInfor");
    QSplitter* Splitter2 = Find<QSplitter>("Splitter2");
    QPlainTextEdit* Memo1 = Find<QPlainTextEdit>("Memo1");
    PanelStatusBar* StatusBar1 = Find<PanelStatusBar>("StatusBar1");
};

// Builds a fresh set, so every call repeats all the lookups.
inline FormControls Controls(const TForm1& form) { return FormControls(form); }
