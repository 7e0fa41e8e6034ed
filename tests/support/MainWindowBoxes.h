#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

// The boxes of the main window's attribute bar, symbol bar and status box,
// found by their object names. A child window may have a box of the same name
// (the component search's txt構字式): boxes inside the MDI area's windows are
// passed over. A box the main window lacks is a test failure.
struct MainWindowBoxes {
    template<class Box>
    static Box *find(const QWidget &main, const QString &name)
    {
        for (Box *box : main.findChildren<Box *>(name)) {
            QWidget *ancestor = box->parentWidget();
            while (ancestor && ancestor != &main && !qobject_cast<QMdiSubWindow *>(ancestor))
                ancestor = ancestor->parentWidget();
            if (ancestor == &main)
                return box;
        }
        ADD_FAILURE() << "no box " << name.toStdString();
        return nullptr;
    }

    explicit MainWindowBoxes(const QWidget &main)
        : txt編號(find<QLineEdit>(main, QStringLiteral("txt編號")))
        , txt外字集(find<QLineEdit>(main, QStringLiteral("txt外字集")))
        , txt字形(find<QLineEdit>(main, QStringLiteral("txt字形")))
        , txt總筆畫(find<QLineEdit>(main, QStringLiteral("txt總筆畫")))
        , txt部首(find<QLineEdit>(main, QStringLiteral("txt部首")))
        , txt扣除部首筆畫(find<QLineEdit>(main, QStringLiteral("txt扣除部首筆畫")))
        , txt注音(find<QLineEdit>(main, QStringLiteral("txt注音")))
        , txt內碼(find<QLineEdit>(main, QStringLiteral("txt內碼")))
        , txt倉頡碼(find<QLineEdit>(main, QStringLiteral("txt倉頡碼")))
        , txt構字式(find<QLineEdit>(main, QStringLiteral("txt構字式")))
        , txt冊數(find<QLineEdit>(main, QStringLiteral("txt冊數")))
        , txt組字字數(find<QLineEdit>(main, QStringLiteral("txt組字字數")))
        , txt組字字數含異寫(find<QLineEdit>(main, QStringLiteral("txt組字字數含異寫")))
        , txt狀態(find<QLineEdit>(main, QStringLiteral("txt狀態")))
        , cbo符號類型(find<QComboBox>(main, QStringLiteral("cbo符號類型")))
        , cbo符號(find<QComboBox>(main, QStringLiteral("cbo符號")))
        , cbo筆畫(find<QComboBox>(main, QStringLiteral("cbo筆畫")))
        , cbo首筆(find<QComboBox>(main, QStringLiteral("cbo首筆")))
        , cbo字型名稱(find<QComboBox>(main, QStringLiteral("cbo字型名稱")))
        , cbo字體大小(find<QComboBox>(main, QStringLiteral("cbo字體大小")))
    {
    }

    QLineEdit *txt編號;
    QLineEdit *txt外字集;
    QLineEdit *txt字形;
    QLineEdit *txt總筆畫;
    QLineEdit *txt部首;
    QLineEdit *txt扣除部首筆畫;
    QLineEdit *txt注音;
    QLineEdit *txt內碼;
    QLineEdit *txt倉頡碼;
    QLineEdit *txt構字式;
    QLineEdit *txt冊數;
    QLineEdit *txt組字字數;
    QLineEdit *txt組字字數含異寫;
    QLineEdit *txt狀態;
    QComboBox *cbo符號類型;
    QComboBox *cbo符號;
    QComboBox *cbo筆畫;
    QComboBox *cbo首筆;
    QComboBox *cbo字型名稱;
    QComboBox *cbo字體大小;
};

inline MainWindowBoxes mainBoxes(const QWidget &main)
{
    return MainWindowBoxes(main);
}
